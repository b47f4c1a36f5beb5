/*
 * Turns touches into a scroll position and a zoom factor for a content box seen through a view.
 * OnTouch collects drag and pinch input between frames, and Update consumes it: UpdateZoom chooses
 * the frame's movement and relaxes the zoom, then UpdateMovement turns that movement into
 * velocity, applies edge resistance or spring and clamps the position. A pending jump replaces
 * this path until ApproachTarget arrives. Position runs downwards from 0 to the value of
 * ScrollLimit, so the edge corrections are signed distances back into that range.
 */
#include "wexmoorcommon/scroll/ScrollZoomArea.h"

#include "core/math/CAABB.h"
#include "core/platform/CTimer.h"

#include <algorithm>
#include <cmath>

namespace WexmoorCommon
{
namespace
{
// The first movement after a finger came down counts a tenth, so that a tap does not scroll.
const float FIRST_MOVE_FACTOR = 0.1f;
// The flick bands compare the length of lastDrag, which is the drag gathered since the last
// movement update, not a speed per second.
const float FLICK_FAST = 260.0f;
const float FLICK_STEADY_MIN = 35.0f;
const float FLICK_STEADY_MAX = 120.0f;
// Pulling past an edge meets this resistance per unit of overshoot.
const float EDGE_RESISTANCE = 0.025f;
const float SPRING = 0.16f;
// Gliding is computed in frames of 33 ms.
const float FRAME_MILLISECONDS = 33.0f;
const float REST_SPEED = 0.25f;
const float ZOOM_RELAX_MOMENTUM = 0.015f;
const float ZOOM_RELAX_FRACTION = 0.1f;
const float ZOOM_RELAX_MIN_STEP = 0.0025f;
const float JUMP_SPEED = 7.0f;
const float JUMP_ARRIVED = 2.0f;

CAppTouch FreeTouch() { return CAppTouch(); }

float Sign(float v) { return v < 0.0f ? -1.0f : (v > 0.0f ? 1.0f : 0.0f); }

// Zero counts as neither sign, so an axis without correction or without velocity matches neither
// this nor SameSigns.
bool OppositeSigns(float a, float b) { return (a < 0.0f && b > 0.0f) || (a > 0.0f && b < 0.0f); }

bool SameSigns(float a, float b) { return (a < 0.0f && b < 0.0f) || (a > 0.0f && b > 0.0f); }

// Any phase except PHASE_UP counts as down, so a finger that is moving still holds its slot.
bool IsDown(const CAppTouch& touch) { return touch.phase != CAppTouch::PHASE_UP; }
} // namespace

ScrollZoomArea::ScrollZoomArea()
    : viewWidth(1.0f)
    , viewHeight(1.0f)
    , contentWidth(0.0f)
    , contentHeight(0.0f)
    , scrollX(true)
    , scrollY(true)
    , zoomEnabled(true)
    , zoomSnapping(false)
    , insetMargin(false)
    , position(0.0f, 0.0f)
    , centreOffset(0.0f, 0.0f)
    , panTouch(FreeTouch())
    , drag(0.0f, 0.0f)
    , lastDrag(0.0f, 0.0f)
    , velocity(0.0f, 0.0f)
    , friction(0.3f)
    , edgeMargin(120.0f)
    , direction(0.0f, 0.0f)
    , pinchA(FreeTouch())
    , pinchB(FreeTouch())
    , zoomOvershoot(0.3f)
    , lastZoomChange(0.0f)
    , maxZoom(2.0f)
    , minZoom(1.0f)
    , zoomSensitivity(0.01f)
    , zoom(1.0f)
    , jumpTarget(0.0f, 0.0f)
    , zoomIdle(true)
    , jumpPending(false)
    , enabled(true)
{
}

void ScrollZoomArea::SetContentArea(const CAABB& box, float margin)
{
    contentWidth = box.maxX - box.minX;
    contentHeight = box.maxY - box.minY;
    centreOffset = Math::CVector2f(-box.minX, -box.minY);
    edgeMargin = margin;
    if (jumpTarget != Math::CVector2f(0.0f, 0.0f))
        ClampToScrollableArea(jumpTarget);
}

void ScrollZoomArea::SetUseScroll(bool x, bool y)
{
    scrollX = x;
    scrollY = y;
}

void ScrollZoomArea::SetUseZoom(bool use) { zoomEnabled = use; }

void ScrollZoomArea::OnTouch(const CAppTouch& touch)
{
    // With zoom enabled, panning follows one finger until it lifts, so a second finger cannot pull
    // the content as well. With zoom disabled, whichever finger reports last takes over.
    if (!zoomEnabled || touch.identifier == panTouch.identifier || panTouch.phase == CAppTouch::PHASE_UP)
    {
        panTouch = touch;
        if (touch.phase == CAppTouch::PHASE_MOVED || touch.phase == CAppTouch::PHASE_UP)
        {
            const float factor = touch.previousPosition == touch.startPosition ? FIRST_MOVE_FACTOR : 1.0f;
            const Math::CVector2f d = (touch.position - touch.previousPosition) * factor;
            if (touch.phase == CAppTouch::PHASE_MOVED)
            {
                // Several moves may arrive before one Update, so they add up. lastDrag keeps the
                // sum because UpdateMovement clears drag.
                drag += d;
                lastDrag = drag;
            }
            else
            {
                // A flick: the release keeps the finger's recent speed.
                const float h = lastDrag.GetLength();
                // With no movement in the release itself, a lastDrag of 300 gives 90, one of 80 is
                // replayed as 80, and one of 200 gives 100. The nonzero drag makes the next
                // UpdateMovement set the velocity from which the glide starts.
                if (h > FLICK_FAST)
                    drag = d * 0.5f + lastDrag * 0.3f;
                else if (h > FLICK_STEADY_MIN && h < FLICK_STEADY_MAX)
                    drag = lastDrag;
                else
                    drag = d * 0.5f + lastDrag * 0.5f;
                lastDrag = Math::CVector2f(0.0f, 0.0f);
            }
        }
    }
    if (!zoomEnabled)
        return;

    // Both states are read before the touch is stored, since the test further down needs to know
    // whether two fingers were already down.
    const bool aWasUp = !IsDown(pinchA);
    const bool bWasUp = !IsDown(pinchB);
    bool intoA = false;
    // A finger tracked in pinchB stays there even when pinchA is free; otherwise the same finger
    // would fill both slots after the first one lifts.
    if ((touch.identifier == pinchA.identifier || aWasUp) && !(!bWasUp && touch.identifier == pinchB.identifier))
    {
        pinchA = touch;
        intoA = true;
    }
    else if (touch.identifier == pinchB.identifier || (bWasUp && touch.identifier != pinchA.identifier))
    {
        pinchB = touch;
    }
    // The touch that completes the pair is just stored. Distances are compared from the next touch
    // on, when both slots hold a running finger.
    if ((intoA && bWasUp) || aWasUp || bWasUp)
        return;

    const bool first =
        pinchA.previousPosition == pinchA.startPosition || pinchB.previousPosition == pinchB.startPosition;
    const float previousDistance = (pinchA.previousPosition - pinchB.previousPosition).GetLength();
    const float currentDistance = (pinchA.position - pinchB.position).GetLength();
    float over = 0.0f;
    if (zoom < minZoom)
        over = minZoom - zoom;
    else if (zoom > maxZoom)
        over = zoom - maxZoom;
    // Spreading the fingers lowers the zoom: a distance going from 100 to 120 gives (100 - 120) *
    // 0.01 = -0.2. Beyond a limit the change is damped, by a factor of 0.85 at an overshoot of
    // 0.3.
    float change = (previousDistance - currentDistance) * zoomSensitivity * (1.0f - 0.5f * over);
    if (first)
        change *= 0.1f;
    AdjustZoom(change, (pinchA.position + pinchB.position) * 0.5f);
}

// Changes the zoom while holding the point under centre in place. The offset from centre is scaled
// by zoom / newZoom: at position 0, centreOffset 0, centre 100 and zoom 1 to 1.25, it goes from
// -100 to -80, so position becomes 20. The lowest reachable zoom, minZoom - zoomOvershoot, must
// stay above zero because it is a divisor.
void ScrollZoomArea::AdjustZoom(float change, const Math::CVector2f& centre)
{
    const float newZoom = std::clamp(zoom + change, minZoom - zoomOvershoot, maxZoom + zoomOvershoot);
    lastZoomChange = newZoom - zoom;
    position.x += (zoom - newZoom) * (position.x + centreOffset.x - centre.x) / newZoom;
    position.y += (zoom - newZoom) * (position.y + centreOffset.y - centre.y) / newZoom;
    // Stored last, because both position lines need the old zoom.
    zoom = newZoom;
}

void ScrollZoomArea::Update(const CTimer& timer)
{
    if (!enabled)
        return;
    // A jump takes precedence over touches. Drag collected meanwhile is dropped when the target is
    // reached.
    if (jumpPending)
    {
        ApproachTarget(timer);
        return;
    }
    const Math::CVector2f move = UpdateZoom();
    UpdateMovement(timer, move);
    // Without this, a finger that rests during the next frame would count its old movement again.
    pinchA.previousPosition = pinchA.position;
    pinchB.previousPosition = pinchB.position;
}

// Returns the movement for this frame. During a pinch that is the mean of both fingers' movements,
// so 10 and 20 give 15, and drag is left out so that the pan finger does not count twice.
// Otherwise drag is returned, after the zoom has relaxed one step if there has been a pinch.
Math::CVector2f ScrollZoomArea::UpdateZoom()
{
    if (IsDown(pinchA) && IsDown(pinchB))
    {
        zoomIdle = false;
        return ((pinchA.position - pinchA.previousPosition) + (pinchB.position - pinchB.previousPosition)) * 0.5f;
    }
    if (zoomIdle)
        return drag;

    // step is the way left to the zoom being sought. Outside the limits it leads back to the
    // nearer one; inside, a last change above 0.015 carries on in its direction, and otherwise
    // snapping picks a limit by halves: between 1 and 2, 1.4 goes to 1 and 1.6 to 2. AdjustZoom
    // renews lastZoomChange, so the carry-on fades as its steps shrink.
    float step = 0.0f;
    if (zoom == minZoom || zoom == maxZoom)
        step = 0.0f;
    else if (zoom < minZoom)
        step = minZoom - zoom;
    else if (zoom > maxZoom)
        step = maxZoom - zoom;
    else if (std::fabs(lastZoomChange) > ZOOM_RELAX_MOMENTUM)
        step = (lastZoomChange < 0.0f ? minZoom : maxZoom) - zoom;
    else if (zoomSnapping)
        step = (zoom > minZoom && zoom <= (minZoom + maxZoom) * 0.5f ? minZoom : maxZoom) - zoom;
    if (step != 0.0f)
    {
        // A tenth of the way is covered per update, so 2.2 above a limit of 2.0 becomes 2.18. The
        // minimum step lets the approach end, and capping it at the remaining distance keeps it
        // from passing the target.
        float change = ZOOM_RELAX_FRACTION * step;
        if (std::fabs(change) < ZOOM_RELAX_MIN_STEP)
            change = Sign(step) * std::min(ZOOM_RELAX_MIN_STEP, std::fabs(step));
        AdjustZoom(change, (pinchA.position + pinchB.position) * 0.5f);
    }
    return drag;
}

// Gives the signed ways from p to both ends of the rest range: a is negative when p lies above the
// upper end, b positive when p lies below the lower end. With limit -300 and no inset, p = 20
// gives a = -20, and p = -350 gives b = 50.
void ScrollZoomArea::RestCorrection(float p, float limit, float& a, float& b) const
{
    const float inset = insetMargin ? edgeMargin : 0.0f;
    a = -p - inset;
    b = limit - p + inset;
}

// Moves the content by one frame. While input is present the velocity is that input, weakened past
// an edge; without input the last velocity glides on under friction and a spring towards the rest
// range.
void ScrollZoomArea::UpdateMovement(const CTimer& timer, const Math::CVector2f& move)
{
    const Math::CVector2f p = position + move;
    const float limitX = ScrollLimit(viewWidth, contentWidth);
    const float limitY = ScrollLimit(viewHeight, contentHeight);
    float ax = 0.0f;
    float bx = 0.0f;
    float ay = 0.0f;
    float by = 0.0f;
    RestCorrection(p.x, limitX, ax, bx);
    RestCorrection(p.y, limitY, ay, by);
    Math::CVector2f o(0.0f, 0.0f);
    float scaleX = 1.0f;
    if (ax < 0.0f && bx > 0.0f)
    {
        // Content narrower than the rest range: it settles between the two edges.
        o.x = ax + 0.5f * bx;
        scaleX = 0.1f;
    }
    else
    {
        o.x = ax < 0.0f ? ax : (bx > 0.0f ? bx : 0.0f);
    }
    // Unlike x, this axis has no middle position: when both corrections apply, ay wins.
    o.y = ay < 0.0f ? ay : (by > 0.0f ? by : 0.0f);

    // A finger held still keeps this branch active with a movement of zero, which stops a running
    // glide. At zoom 1, an overshoot of 40 halves the movement, as 1 + 0.025 * 40 = 2.
    if (IsDown(panTouch) || drag != Math::CVector2f(0.0f, 0.0f))
    {
        const float zoomSquared = zoom * zoom;
        velocity.x = move.x / (1.0f + EDGE_RESISTANCE * std::fabs(o.x) * zoomSquared);
        velocity.y = move.y / (1.0f + EDGE_RESISTANCE * std::fabs(o.y) * zoomSquared);
    }
    else
    {
        // Stuck at the hard edge and still pushing outwards: stop that axis.
        if (OppositeSigns(o.x, velocity.x) && std::fabs(o.x) == edgeMargin)
            velocity.x = 0.0f;
        if (OppositeSigns(o.y, velocity.y) && std::fabs(o.y) == edgeMargin)
            velocity.y = 0.0f;
        const int milliseconds = static_cast<int>(timer.GetFrameTime() * 1000.0f);
        const float frames = static_cast<float>(milliseconds) / FRAME_MILLISECONDS;
        // A 16 ms frame counts as 16 / 33 = 0.48 frames and, with friction 0.3, keeps about 0.85
        // of the velocity.
        velocity.x = SPRING * o.x * frames * frames + scaleX * velocity.x * (1.0f - friction * frames);
        velocity.y = SPRING * o.y * frames * frames + velocity.y * (1.0f - friction * frames);
        if (o != Math::CVector2f(0.0f, 0.0f))
        {
            // Content springing back is braked near the edge: with 4 units left it keeps 0.8 of
            // its velocity, from 8 units on all of it.
            if (SameSigns(o.x, velocity.x))
                velocity.x *= std::min(1.0f, 0.6f + std::fabs(o.x) / 20.0f);
            if (SameSigns(o.y, velocity.y))
                velocity.y *= std::min(1.0f, 0.6f + std::fabs(o.y) / 20.0f);
        }
        if (std::fabs(velocity.x) < REST_SPEED && std::fabs(velocity.y) < REST_SPEED)
            velocity = Math::CVector2f(0.0f, 0.0f);
    }
    // Locked axes lose their velocity here, but AdjustZoom still shifts position on both axes.
    if (!scrollX)
        velocity.x = 0.0f;
    if (!scrollY)
        velocity.y = 0.0f;

    position += velocity;
    // The margin lies on one side of the edge or the other. With insetMargin the hard stop is the
    // edge itself and the rest range lies inside it; without it, content may be pulled edgeMargin
    // beyond the edge and springs back.
    const float margin = insetMargin ? 0.0f : edgeMargin;
    position.x = std::min(std::max(position.x, limitX - margin), margin);
    position.y = std::min(std::max(position.y, limitY - margin), margin);
    // Normalize needs a nonzero vector; at rest, direction keeps its last value.
    if (velocity != Math::CVector2f(0.0f, 0.0f))
    {
        direction = velocity;
        direction.Normalize();
    }
    drag = Math::CVector2f(0.0f, 0.0f);
}

void ScrollZoomArea::ClampToScrollableArea(Math::CVector2f& p) const
{
    float a = 0.0f;
    float b = 0.0f;
    RestCorrection(p.x, ScrollLimit(viewWidth, contentWidth), a, b);
    if (a < 0.0f && b > 0.0f)
        p.x += a + 0.5f * b;
    else
        p.x += a < 0.0f ? a : (b > 0.0f ? b : 0.0f);
    RestCorrection(p.y, ScrollLimit(viewHeight, contentHeight), a, b);
    p.y += a < 0.0f ? a : (b > 0.0f ? b : 0.0f);
}

// Limits the target to the hard stops, then to the rest range. An immediate jump sets position at
// once; otherwise the current position is first brought into the rest range and Update covers the
// way frame by frame.
void ScrollZoomArea::JumpTo(const Math::CVector2f& target, bool immediate)
{
    const float margin = insetMargin ? 0.0f : edgeMargin;
    Math::CVector2f limited = target;
    limited.x = std::min(std::max(limited.x, ScrollLimit(viewWidth, contentWidth) - margin), margin);
    limited.y = std::min(std::max(limited.y, ScrollLimit(viewHeight, contentHeight) - margin), margin);
    if (immediate)
    {
        position = limited;
        ClampToScrollableArea(position);
        return;
    }
    ClampToScrollableArea(position);
    jumpTarget = limited;
    jumpPending = true;
    ClampToScrollableArea(jumpTarget);
}

void ScrollZoomArea::ApproachTarget(const CTimer& timer)
{
    const Math::CVector2f d = jumpTarget - position;
    const float distance = d.GetLength();
    // The remaining distance shrinks by the same factor every frame.
    const float step = distance * JUMP_SPEED * timer.GetFrameTime();
    // A step as long as the distance would overshoot, which happens from a frame time of 1/7 s on.
    // A distance of zero also ends here, so Normalize below gets a nonzero vector. For a distance
    // of 300 and 0.02 s, the step is 42.
    if (distance <= step || distance < JUMP_ARRIVED)
    {
        position = jumpTarget;
        jumpPending = false;
        velocity = Math::CVector2f(0.0f, 0.0f);
        drag = Math::CVector2f(0.0f, 0.0f);
        lastDrag = Math::CVector2f(0.0f, 0.0f);
        ClearTouches();
        return;
    }
    direction = d;
    direction.Normalize();
    position += direction * step;
}

void ScrollZoomArea::ClearTouches()
{
    panTouch = FreeTouch();
    pinchA = FreeTouch();
    pinchB = FreeTouch();
}

// Zoom and content size are kept, but centreOffset is cleared, so SetContentArea has to run again
// for content that does not start at zero.
void ScrollZoomArea::Reset()
{
    ClearTouches();
    drag = Math::CVector2f(0.0f, 0.0f);
    lastDrag = Math::CVector2f(0.0f, 0.0f);
    position = Math::CVector2f(0.0f, 0.0f);
    centreOffset = Math::CVector2f(0.0f, 0.0f);
}
} // namespace WexmoorCommon
