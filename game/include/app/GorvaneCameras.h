#pragma once
// The application's cameras: the whole game is one scene drawn through them in five passes,
// each camera showing the objects of some layers, all sharing one orthographic projection in
// game units with the origin at the top left. Touch hit-testing goes through the same cameras.

#include "app/NormalizedClippedCamera.h"
#include "core/math/CColorf.h"
#include "core/math/CVector2i.h"
#include "core/scene/CCameraProjection.h"
#include "core/scene/CSceneCamera.h"
#include "wexmoorcommon/scroll/ScrollingCamera.h"

class CSceneObject;

class GorvaneCameras
{
public:
    // Layer flags of scene objects, by the camera that draws them.
    static constexpr int LAYER_BASE = 1;
    static constexpr int LAYER_CLIPPED = 2;
    static constexpr int LAYER_INTERLEAVED_LOW = 4;
    static constexpr int LAYER_INTERLEAVED_HIGH = 8;
    static constexpr int LAYER_TOP = 16;
    // Both interleaved layers: what hit-testing looks through the interleaved camera.
    static constexpr int LAYER_INTERLEAVED_BOTH = LAYER_INTERLEAVED_LOW | LAYER_INTERLEAVED_HIGH;

    // The colour the base camera clears the frame to, as bytes.
    static constexpr unsigned char CLEAR_RED = 32;
    static constexpr unsigned char CLEAR_GREEN = 96;
    static constexpr unsigned char CLEAR_BLUE = 112;
    static const CColorf CLEAR_COLOUR;

    // Each camera over the whole screen with an identity projection until UpdateProjection.
    explicit GorvaneCameras(const Math::CVector2i& screenSize);
    GorvaneCameras(const GorvaneCameras&) = delete;
    GorvaneCameras& operator=(const GorvaneCameras&) = delete;

    // Game units across the whole viewport, y growing downwards; the cameras' viewports and
    // the top camera's clipping follow the screen size in pixels.
    void UpdateProjection(const Math::CVector2i& gameSize, const Math::CVector2i& screenSize);
    // The camera that draws the object: by the layer flags of the object or of its nearest parent
    // that has some; the base camera where none has. Dialogs stand still on their own layer while
    // the base camera scrolls the map under them.
    const CSceneCamera& CameraDrawing(const CSceneObject& object) const;

    CSceneCamera mBaseCamera;
    CSceneCamera mClippedCamera;
    CSceneCamera mTopCamera;
    // Scrolls the base camera over the level map.
    WexmoorCommon::ScrollingCamera mScrollingCamera;
    // Drawn twice per frame, once per layer of its mask; hit-testing sees both layers.
    CSceneCamera mInterleavedCamera;
    CCameraProjection mProjection;
    NormalizedClippedCamera mTopClipping;
};
