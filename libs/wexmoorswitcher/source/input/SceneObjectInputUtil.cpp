/*
 * Enables or disables the touch buttons of an object and all its descendants, depth first; objects
 * without an input are passed over but their children are still visited, and null does nothing.
 */
#include "genericswitcher/input/SceneObjectInputUtil.h"

#include "core/scene/CSceneObject.h"
#include "genericswitcher/input/SceneObjectInput.h"

namespace GenericSwitcher
{
void SceneObjectInputUtil::SetSceneObjectEnabledInputRecursive(CSceneObject* object, bool enabled)
{
    if (object == nullptr)
        return;
    if (SceneObjectInput* input = object->GetComponent<SceneObjectInput>())
        input->GetTouchButton().SetEnabled(enabled);
    for (CSceneObject* child : object->GetChildren())
        SetSceneObjectEnabledInputRecursive(child, enabled);
}
} // namespace GenericSwitcher
