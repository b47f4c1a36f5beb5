#pragma once
// A button that is a scene object: the button logic fed from game touches, hit-tested against
// the object's world bounds. Once pressed, the button keeps its touch within 10 units of the
// bounds it was pressed in, so a finger that wobbles does not let go.

#include "core/math/CVector2f.h"
#include "core/ui/CButtonLogic.h"

struct CAppTouch;
class CSceneCamera;
class CSceneObject;

class CTouchButton : public CButtonLogic
{
public:
    // A button's answer to a touch offered to it; touch events take their type from it.
    enum EButtonResult
    {
        BUTTON_DOWN = 0,
        BUTTON_UP = 1,
        BUTTON_MOVE_INSIDE = 2,
        BUTTON_MOVE_OUTSIDE = 3,
        BUTTON_NONE = 4,
    };

    // The object is borrowed and may be null (the button is then never hit).
    explicit CTouchButton(CSceneObject* object = nullptr) : sceneObject(object) {}

    // Whether the position (game units) is on the button; the camera's view offset is applied
    // to the object's bounds when given.
    bool Hit(const Math::CVector2f& position, CSceneCamera* camera);
    EButtonResult Touch(const CAppTouch& touch, CSceneCamera* camera);
    EButtonResult Move(const Math::CVector2f& position, int touchId, CSceneCamera* camera);
    // Up without a click, forgetting the touch.
    void Reset() { Up(false, -1); }

    CSceneObject* GetSceneObject() const { return sceneObject; }

    CSceneObject* sceneObject;
    // Captured at the last hit, grown by the margin.
    float hitMinX = 0.0f;
    float hitMinY = 0.0f;
    float hitMaxX = 0.0f;
    float hitMaxY = 0.0f;
};
