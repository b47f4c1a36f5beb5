/*
 * Turns a named child of a scene into a button controller, with one fixed set of track names so
 * that the buttons made here animate alike.
 */
#include "shared/view/DialogButtonFactory.h"

#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"

const CStringId DialogButtonFactory::APPEAR_TRACK("OnAppear");
const CStringId DialogButtonFactory::IDLE_TRACK("Idle");
const CStringId DialogButtonFactory::PRESS_TRACK("OnPress");
const CStringId DialogButtonFactory::RELEASE_TRACK("OnRelease");
const CStringId DialogButtonFactory::DISABLE_TRACK("Disable");

std::unique_ptr<GenericSwitcher::ButtonViewController>
DialogButtonFactory::Create(CSceneObject* scene, const char* childName, const CStringId& clickSound)
{
    CSceneObject* child = scene != nullptr ? scene->Find(CStringId(childName)) : nullptr;
    // A null scene and a missing child end the same way, with a logged error and a null button, so
    // callers must check the result.
    if (child == nullptr)
    {
        CLog::Error("DialogButtonFactory: the scene has no button \"%s\"", childName);
        return nullptr;
    }
    return std::make_unique<GenericSwitcher::ButtonViewController>(*child, false, APPEAR_TRACK, IDLE_TRACK, PRESS_TRACK,
                                                                   RELEASE_TRACK, DISABLE_TRACK, clickSound);
}
