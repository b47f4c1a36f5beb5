#include "app/NormalizedClippedCamera.h"

#include "core/scene/CSceneCamera.h"

NormalizedClippedCamera::NormalizedClippedCamera(const Math::CVector2i& screenSize)
    : camera(nullptr), screenSize(screenSize), normalizedClipping(0.0f, 0.0f, 1.0f, 1.0f)
{
}

void NormalizedClippedCamera::Initialize(CSceneCamera* sceneCamera)
{
    camera = sceneCamera;
    UpdateClippingRect();
}

void NormalizedClippedCamera::SetNormalizedClipping(const CAABB& clipping)
{
    normalizedClipping = clipping;
    UpdateClippingRect();
}

void NormalizedClippedCamera::SetScreenSize(const Math::CVector2i& size)
{
    screenSize = size;
    UpdateClippingRect();
}

void NormalizedClippedCamera::UpdateClippingRect()
{
    if (camera == nullptr)
        return;
    // The fractions count rows from the top; the scissor box counts them from the bottom.
    const float width = static_cast<float>(screenSize.x);
    const float height = static_cast<float>(screenSize.y);
    camera->scissor.x0 = static_cast<int>(width * normalizedClipping.minX);
    camera->scissor.y0 = static_cast<int>(height * (1.0f - normalizedClipping.maxY));
    camera->scissor.x1 = static_cast<int>(width * normalizedClipping.maxX);
    camera->scissor.y1 = static_cast<int>(height * (1.0f - normalizedClipping.minY));
}
