#pragma once
// Switches the touch inputs of whole subtrees on and off (dialogs, panels during animations).

class CSceneObject;

namespace GenericSwitcher
{
class SceneObjectInputUtil
{
public:
    // The object and every descendant with an input: a disabled button takes no touches.
    static void SetSceneObjectEnabledInputRecursive(CSceneObject* object, bool enabled);
    static void EnableSceneObjectInputRecursive(CSceneObject* object)
    {
        SetSceneObjectEnabledInputRecursive(object, true);
    }
    static void DisableSceneObjectInputRecursive(CSceneObject* object)
    {
        SetSceneObjectEnabledInputRecursive(object, false);
    }
};
} // namespace GenericSwitcher
