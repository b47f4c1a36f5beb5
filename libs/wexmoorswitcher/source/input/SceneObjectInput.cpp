#include "genericswitcher/input/SceneObjectInput.h"

#include "genericswitcher/input/SceneObjectInputManager.h"
#include "wexmoorcommon/touch/CAppTouch.h"

namespace GenericSwitcher
{
SceneObjectInputManager* SceneObjectInput::mSceneObjectInputManager = nullptr;

SceneObjectInput::SceneObjectInput(CSceneObject* object, bool dragIn)
    : touchButton(object), registeredWith(mSceneObjectInputManager), requiredLayers(0)
{
    touchButton.captureOnEnter = dragIn;
    if (registeredWith != nullptr)
        registeredWith->Register(object, this);
}

SceneObjectInput::~SceneObjectInput()
{
    // The manager it registered with: a replaced manager must not keep a dangling record.
    if (registeredWith != nullptr)
        registeredWith->Unregister(touchButton.sceneObject);
}

CTouchButton::EButtonResult SceneObjectInput::Touch(const CAppTouch& touch, CSceneCamera* camera)
{
    if (touchButton.state == CButtonLogic::STATE_DISABLED)
        return CTouchButton::BUTTON_NONE;
    if (registeredWith != nullptr && (registeredWith->GetLayerMask() & requiredLayers) != requiredLayers)
    {
        // Pressed before its layer went: the touch that pressed it lets it go as one leaving it
        // would, or it would stay drawn pressed with nothing left to release it.
        if (touchButton.IsPressed() && touchButton.trackedTouch == touch.identifier &&
            touch.phase != CAppTouch::PHASE_DOWN)
        {
            touchButton.Reset();
            return CTouchButton::BUTTON_MOVE_OUTSIDE;
        }
        return CTouchButton::BUTTON_NONE;
    }
    const CTouchButton::EButtonResult result = touchButton.Touch(touch, camera);
    if (result == CTouchButton::BUTTON_UP)
        touchButton.Reset();
    return result;
}
} // namespace GenericSwitcher
