#pragma once
// A scene camera moved and scaled by its own scroll-zoom area: the level map scrolls by moving
// the camera rather than the scene.

#include "core/math/CVector2i.h"
#include "wexmoorcommon/scroll/ScrollZoomArea.h"

class CSceneCamera;

namespace WexmoorCommon
{
class ScrollingCamera
{
public:
    // The camera is borrowed.
    explicit ScrollingCamera(CSceneCamera& camera);

    // The camera back at the origin with scale 1, and the area reset.
    void Reset();
    // Writes the area's translation and scale into the camera while the area is enabled.
    void Update(const CTimer& timer);
    void OnTouch(const CAppTouch& touch);
    // The area works in game units whatever the screen: nothing to do.
    void UpdateProjection(const Math::CVector2i& gameSize, const Math::CVector2i& screenSize);

    ScrollZoomArea& GetArea() { return area; }

private:
    CSceneCamera& camera;
    ScrollZoomArea area;
};
} // namespace WexmoorCommon
