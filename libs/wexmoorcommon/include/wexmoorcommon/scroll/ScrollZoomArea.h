#pragma once
// Turns touches into a scroll position and a zoom factor with the feel of a touch list: drags
// move the content, a flick glides on with friction, the content can be pulled past its edges
// against growing resistance and springs back, a pinch zooms around the point between the
// fingers. It knows no scene objects: users read GetTranslation and GetScale every frame.

#include "core/math/CVector2f.h"
#include "wexmoorcommon/touch/CAppTouch.h"

class CAABB;
class CTimer;

namespace WexmoorCommon
{
class ScrollZoomArea
{
public:
    ScrollZoomArea();

    // The content's size and where it starts; margin is how far it may be pulled past an edge.
    void SetContentArea(const CAABB& box, float margin);
    void SetUseScroll(bool x, bool y);
    void SetUseZoom(bool use);
    void SetZoomSnapping(bool snap) { zoomSnapping = snap; }
    // With an inset margin the content never leaves its edges and rests a margin inside them.
    void SetInsetMargin(bool inset) { insetMargin = inset; }
    void Enable() { enabled = true; }
    // Freezes the area: Update does nothing until Enable.
    void Disable() { enabled = false; }
    bool IsEnabled() const { return enabled; }

    void OnTouch(const CAppTouch& touch);
    void Update(const CTimer& timer);

    // Moves the content to target, at once or eased over the next frames; touches wait meanwhile.
    void JumpTo(const Math::CVector2f& target, bool immediate);
    // A zoom change kept centred on centre (game units).
    void AdjustZoom(float change, const Math::CVector2f& centre);
    // Moves p into the range the content rests in.
    void ClampToScrollableArea(Math::CVector2f& p) const;

    float GetScale() const { return 1.0f / zoom; }
    Math::CVector2f GetTranslation() const { return position + centreOffset; }
    const Math::CVector2f& GetPosition() const { return position; }
    const Math::CVector2f& GetVelocity() const { return velocity; }
    float GetZoom() const { return zoom; }
    bool IsJumpPending() const { return jumpPending; }
    float GetContentWidth() const { return contentWidth; }
    float GetContentHeight() const { return contentHeight; }
    const Math::CVector2f& GetCentreOffset() const { return centreOffset; }

    // Forgets the touches, the drag, the position and the centre offset; zoom, velocity and
    // content are kept.
    void Reset();

private:
    float ScrollLimit(float view, float content) const { return view - content / zoom; }
    // How far p must move on one axis to reach the rest range.
    void RestCorrection(float p, float limit, float& a, float& b) const;
    Math::CVector2f UpdateZoom();
    void UpdateMovement(const CTimer& timer, const Math::CVector2f& move);
    void ApproachTarget(const CTimer& timer);
    void ClearTouches();

    float viewWidth;
    float viewHeight;
    float contentWidth;
    float contentHeight;
    bool scrollX;
    bool scrollY;
    bool zoomEnabled;
    bool zoomSnapping;
    bool insetMargin;
    Math::CVector2f position;
    Math::CVector2f centreOffset;
    CAppTouch panTouch;
    // Movement collected since the last update.
    Math::CVector2f drag;
    Math::CVector2f lastDrag;
    Math::CVector2f velocity;
    float friction;
    float edgeMargin;
    Math::CVector2f direction;
    CAppTouch pinchA;
    CAppTouch pinchB;
    float zoomOvershoot;
    float lastZoomChange;
    float maxZoom;
    float minZoom;
    float zoomSensitivity;
    // The content is drawn at 1 / zoom.
    float zoom;
    Math::CVector2f jumpTarget;
    bool zoomIdle;
    bool jumpPending;
    bool enabled;
};
} // namespace WexmoorCommon
