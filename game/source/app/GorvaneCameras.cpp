/*
 * Sets up the cameras that draw the game's layers and tells which of them draws a given object.
 * The constructor fixes what each one clears and clips but leaves identity projections, so
 * UpdateProjection has to run before drawing and after each size change. The projection works in
 * game units, while the viewports cover the screen size.
 */
#include "app/GorvaneCameras.h"

#include "core/scene/CSceneObject.h"

#include <initializer_list>

const CColorf GorvaneCameras::CLEAR_COLOUR(CLEAR_RED / 255.0f, CLEAR_GREEN / 255.0f, CLEAR_BLUE / 255.0f, 1.0f);

namespace
{
SRectangle FullScreen(const Math::CVector2i& screenSize) { return SRectangle{0, 0, screenSize.x, screenSize.y}; }
} // namespace

// mScrollingCamera is built from mBaseCamera, so the class has to declare mBaseCamera first:
// members are initialised in declaration order.
GorvaneCameras::GorvaneCameras(const Math::CVector2i& screenSize)
    : mBaseCamera(LAYER_BASE, FullScreen(screenSize), true, CLEAR_COLOUR, true, 1.0f)
    , mClippedCamera(LAYER_CLIPPED, FullScreen(screenSize), false, CLEAR_COLOUR, false, 1.0f)
    , mTopCamera(LAYER_TOP, FullScreen(screenSize), false, CLEAR_COLOUR, false, 1.0f)
    , mScrollingCamera(mBaseCamera)
    , mInterleavedCamera(LAYER_INTERLEAVED_BOTH, FullScreen(screenSize), true, CLEAR_COLOUR, true, 1.0f)
    , mTopClipping(screenSize)
{
    mClippedCamera.scissor.enabled = true;
    mTopCamera.scissor.enabled = true;
    // Drawn between the other passes: it must keep what they drew.
    mInterleavedCamera.clearData.clearColor = false;
    mInterleavedCamera.clearData.clearDepth = false;
    for (CSceneCamera* camera : {&mBaseCamera, &mClippedCamera, &mTopCamera, &mInterleavedCamera})
        camera->projection.Identity();
    mTopClipping.Initialize(&mTopCamera);
}

void GorvaneCameras::UpdateProjection(const Math::CVector2i& gameSize, const Math::CVector2i& screenSize)
{
    // Orthographic, with top at 0 and bottom at the game height: the origin is the upper left
    // corner and y grows downwards.
    mProjection.perspective = false;
    mProjection.roll = 0.0f;
    mProjection.left = 0.0f;
    mProjection.right = static_cast<float>(gameSize.x);
    mProjection.bottom = static_cast<float>(gameSize.y);
    mProjection.top = 0.0f;
    mProjection.nearZ = -1000.0f;
    mProjection.farZ = 1000.0f;
    for (CSceneCamera* camera : {&mBaseCamera, &mInterleavedCamera, &mClippedCamera, &mTopCamera})
    {
        camera->viewport = FullScreen(screenSize);
        mProjection.dirty = true;
        mProjection.UpdateProjectionMatrix();
        camera->projection = mProjection.matrix;
        camera->UpdateFrustum();
    }
    mTopClipping.SetScreenSize(screenSize);
    mScrollingCamera.UpdateProjection(gameSize, screenSize);
}

const CSceneCamera& GorvaneCameras::CameraDrawing(const CSceneObject& object) const
{
    // A negative layer means "same as the parent", so the walk goes up until an ancestor names
    // one. If none does, the base camera draws the object.
    int layer = -1;
    for (const CSceneObject* up = &object; up != nullptr && layer < 0; up = up->GetParent())
        layer = up->GetLayerFlags();
    if (layer < 0)
        return mBaseCamera;
    // The interleaved camera's mask changes between its two passes: the layers are asked here.
    if ((layer & LAYER_TOP) != 0)
        return mTopCamera;
    // The order of the tests decides for objects with several bits: top wins over interleaved, and
    // interleaved over clipped. A layer of 0 falls through to the base camera.
    if ((layer & LAYER_INTERLEAVED_BOTH) != 0)
        return mInterleavedCamera;
    if ((layer & LAYER_CLIPPED) != 0)
        return mClippedCamera;
    return mBaseCamera;
}
