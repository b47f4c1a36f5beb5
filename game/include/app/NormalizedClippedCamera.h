#pragma once
// Restricts a scene camera to a rectangle given in fractions of the screen, so that a clipped
// area keeps its place on the screen whatever the render-buffer size.

#include "core/math/CAABB.h"
#include "core/math/CVector2i.h"

class CSceneCamera;

class NormalizedClippedCamera
{
public:
    // The whole screen, (0, 0)-(1, 1), and no camera yet.
    explicit NormalizedClippedCamera(const Math::CVector2i& screenSize);

    // The camera is borrowed; its clipping rectangle is switched on by its owner.
    void Initialize(CSceneCamera* camera);
    // Fractions from the top left (0, 0) to the bottom right (1, 1).
    void SetNormalizedClipping(const CAABB& clipping);
    // Pixels; the fractions are kept.
    void SetScreenSize(const Math::CVector2i& screenSize);
    // Writes the pixel rectangle into the camera; nothing without one.
    void UpdateClippingRect();

    CSceneCamera* GetCamera() const { return camera; }
    const CAABB& GetNormalizedClipping() const { return normalizedClipping; }

private:
    CSceneCamera* camera;
    Math::CVector2i screenSize;
    CAABB normalizedClipping;
};
