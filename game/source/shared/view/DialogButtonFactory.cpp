#include "shared/view/DialogButtonFactory.h"

#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"

std::unique_ptr<GenericSwitcher::ButtonViewController>
DialogButtonFactory::Create(CSceneObject* scene, const char* childName, const CStringId& clickSound)
{
    CSceneObject* child = scene != nullptr ? scene->Find(CStringId(childName)) : nullptr;
    if (child == nullptr)
    {
        CLog::Error("DialogButtonFactory: the scene has no button \"%s\"", childName);
        return nullptr;
    }
    static const CStringId APPEAR("OnAppear");
    static const CStringId IDLE("Idle");
    static const CStringId PRESS("OnPress");
    static const CStringId RELEASE("OnRelease");
    static const CStringId DISABLE("Disable");
    return std::make_unique<GenericSwitcher::ButtonViewController>(*child, false, APPEAR, IDLE, PRESS, RELEASE, DISABLE,
                                                                   clickSound);
}
