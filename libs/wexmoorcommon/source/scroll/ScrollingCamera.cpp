/*
 * Drives a scene camera from a scroll and zoom area. Touches go to the area, and Update lets it
 * advance before copying its translation and scale to the camera, so the camera shows the state of
 * the same frame.
 */
#include "wexmoorcommon/scroll/ScrollingCamera.h"

#include "core/scene/CSceneCamera.h"

namespace WexmoorCommon
{
ScrollingCamera::ScrollingCamera(CSceneCamera& camera) : camera(camera) {}

void ScrollingCamera::Reset()
{
    camera.transformation.translation = Math::CVector3f(0.0f, 0.0f, 0.0f);
    camera.transformation.scale = Math::CVector3f(1.0f, 1.0f, 1.0f);
    camera.transformation.changed = true;
    camera.UpdateFrustum();
    area.Reset();
}

void ScrollingCamera::Update(const CTimer& timer)
{
    area.Update(timer);
    if (!area.IsEnabled())
        return;
    const Math::CVector2f translation = area.GetTranslation();
    // Content moving right means the camera moving left, hence the negation. Depth is left alone.
    camera.transformation.translation.x = -translation.x;
    camera.transformation.translation.y = -translation.y;
    camera.transformation.scale.x = area.GetScale();
    camera.transformation.scale.y = area.GetScale();
    camera.transformation.changed = true;
    camera.UpdateFrustum();
}

void ScrollingCamera::OnTouch(const CAppTouch& touch) { area.OnTouch(touch); }

void ScrollingCamera::UpdateProjection(const Math::CVector2i&, const Math::CVector2i&) {}
} // namespace WexmoorCommon
