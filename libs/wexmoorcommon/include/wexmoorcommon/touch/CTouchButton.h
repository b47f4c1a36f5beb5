#pragma once
// The press, drag and release logic of a button that is a scene object: the button logic
// decides, this class tests where touches fall. A pressed button keeps its touch within 10
// units of its bounds, so a finger that wobbles does not lose it.

#include "core/math/CVector2f.h"
#include "core/ui/CButtonLogic.h"

class CSceneCamera;
class CSceneObject;
struct CAppTouch;

class CTouchButton : public CButtonLogic
{
public:
    // A button's answer to a touch offered to it; touch events take their type from it.
    enum EButtonResult
    {
        BUTTON_DOWN = 0,
        // A click: the pressing touch was lifted on the button.
        BUTTON_UP = 1,
        BUTTON_MOVE_INSIDE = 2,
        // Off the button: up again, though the touch is still followed.
        BUTTON_MOVE_OUTSIDE = 3,
        BUTTON_NONE = 4,
    };

    // How far a pressed button's hit rectangle reaches past its bounds.
    static constexpr float PRESSED_MARGIN = 10.0f;

    // The object is borrowed; without one nothing hits.
    explicit CTouchButton(CSceneObject* sceneObject = nullptr) : sceneObject(sceneObject) {}

    // Position in game units; the camera, when given, shifts the object's bounds by its view.
    bool Hit(const Math::CVector2f& position, CSceneCamera* camera);
    EButtonResult Touch(const CAppTouch& touch, CSceneCamera* camera);
    EButtonResult Move(const Math::CVector2f& position, int touchId, CSceneCamera* camera);
    // Released without a click; the touch is forgotten.
    void Reset() { Up(false, -1); }

    CSceneObject* GetSceneObject() const { return sceneObject; }
    void SetSceneObject(CSceneObject* object) { sceneObject = object; }

private:
    CSceneObject* sceneObject;
    // Captured at the last hit, grown by the margin.
    float hitMinX = 0.0f;
    float hitMinY = 0.0f;
    float hitMaxX = 0.0f;
    float hitMaxY = 0.0f;
};
