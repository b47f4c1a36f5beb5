#pragma once
// Makes a scene object touchable: a touch button over the object's bounds that the input
// manager offers touches to, and a dispatcher for the Flash::TouchEvents the button answers
// (DOWN, UP for a click, MOVE_INSIDE, MOVE_OUTSIDE). The owner attaches it as a component.

#include "core/scene/ISceneObjectComponent.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/touch/CTouchButton.h"

struct CAppTouch;
class CSceneCamera;
class CSceneObject;

namespace GenericSwitcher
{
class SceneObjectInputManager;

class SceneObjectInput : public Flash::EventDispatcher, public ISceneObjectComponent
{
public:
    // Registers with the manager; dragIn lets a free touch moving onto the object take it.
    SceneObjectInput(CSceneObject* object, bool dragIn);
    ~SceneObjectInput() override;

    // Nothing for a disabled button; a click also resets the button.
    virtual CTouchButton::EButtonResult Touch(const CAppTouch& touch, CSceneCamera* camera);
    void Update(float) override {}

    // Touches also wait for these layers of the manager's mask: an input drawn on one layer that
    // opens what another shows answers only while that other takes touches.
    void SetRequiredLayers(unsigned int bits) { requiredLayers = bits; }
    // A control (a button, a station, a booster) answers a touch with an action of its own; a
    // surface (the board, a plate that only keeps touches off what lies below) does not.
    void SetControl(bool isControl) { control = isControl; }
    bool IsControl() const { return control; }

    CTouchButton& GetTouchButton() { return touchButton; }
    CSceneObject* GetSceneObject() const { return touchButton.sceneObject; }

    // The manager every input registers with; set before the first input is made. Inputs made
    // while there is none take no touches.
    static SceneObjectInputManager* mSceneObjectInputManager;
    static void SetSceneObjectInputManager(SceneObjectInputManager* manager) { mSceneObjectInputManager = manager; }

private:
    friend class SceneObjectInputManager;

    CTouchButton touchButton;
    SceneObjectInputManager* registeredWith;
    unsigned int requiredLayers;
    bool control = true;
};
} // namespace GenericSwitcher
