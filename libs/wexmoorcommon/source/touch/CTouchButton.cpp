/*
 * Finds out whether a touch lies on a button's scene object and turns touch phases into button
 * results. Touch computes the hit first and passes it to the button logic, which decides with the
 * touch identifier whether the state changes.
 */
#include "wexmoorcommon/touch/CTouchButton.h"

#include "core/mesh/CMesh.h"
#include "core/scene/CSceneCamera.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneObjectUtil.h"
#include "wexmoorcommon/touch/CAppTouch.h"

namespace
{
// How far a pressed button's touch may stray beyond the bounds it was pressed in.
const float HIT_MARGIN = 10.0f;
} // namespace

// An unpressed button is tested against its current bounds, and a hit stores them widened by
// HIT_MARGIN. While pressed, the stored bounds are used, so the object may move or shrink without
// losing the finger. With bounds of 100 to 200, x = 205 misses an unpressed button but stays
// inside a pressed one.
bool CTouchButton::Hit(const Math::CVector2f& position, CSceneCamera* camera)
{
    if (state == STATE_PRESSED)
        return hitMinX <= position.x && position.x < hitMaxX && hitMinY <= position.y && position.y < hitMaxY;
    if (sceneObject == nullptr)
        return false;
    const CAABB3D bound = sceneObject->GetMesh() != nullptr ? sceneObject->GetWorldBoundingBox()
                                                            : CSceneObjectUtil::GetWorldBoundRecursive(sceneObject);
    float minX = bound.minX;
    float minY = bound.minY;
    float maxX = bound.maxX;
    float maxY = bound.maxY;
    if (camera != nullptr)
    {
        // Elements 12 and 13 hold the translation of the view; its scale and rotation are not
        // applied.
        const Math::CMatrix4f& view = camera->GetViewMatrix();
        minX += view.m[12];
        maxX += view.m[12];
        minY += view.m[13];
        maxY += view.m[13];
    }
    if (!(position.x < maxX && position.y < maxY && position.x >= minX && position.y >= minY))
        return false;
    hitMinX = minX - HIT_MARGIN;
    hitMinY = minY - HIT_MARGIN;
    hitMaxX = maxX + HIT_MARGIN;
    hitMaxY = maxY + HIT_MARGIN;
    return true;
}

CTouchButton::EButtonResult CTouchButton::Touch(const CAppTouch& touch, CSceneCamera* camera)
{
    switch (touch.phase)
    {
    case CAppTouch::PHASE_DOWN:
        return Down(Hit(touch.position, camera), touch.identifier) ? BUTTON_DOWN : BUTTON_NONE;
    case CAppTouch::PHASE_MOVED:
        return Move(touch.position, touch.identifier, camera);
    case CAppTouch::PHASE_UP:
        return Up(Hit(touch.position, camera), touch.identifier) ? BUTTON_UP : BUTTON_NONE;
    default:
        return BUTTON_NONE;
    }
}

CTouchButton::EButtonResult CTouchButton::Move(const Math::CVector2f& position, int touchId, CSceneCamera* camera)
{
    if (!CButtonLogic::Move(Hit(position, camera), touchId))
        return BUTTON_NONE;
    return IsPressed() ? BUTTON_MOVE_INSIDE : BUTTON_MOVE_OUTSIDE;
}
