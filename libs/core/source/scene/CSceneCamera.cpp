/*
 * Sets up a camera's clear settings and derives its view matrix by inverting the placement's
 * matrix at each request, so that matrix follows the placement by itself.
 */
#include "core/scene/CSceneCamera.h"

CSceneCamera::CSceneCamera(int layerMask, const SRectangle& viewport, bool clearColour, const CColorf& colour,
                           bool clearDepth, float depthValue)
    : layerMask(layerMask), depthValue(depthValue), viewport(viewport)
{
    viewMatrix.Identity();
    clearData.clearColor = clearColour;
    clearData.clearDepth = clearDepth;
    clearData.clearStencil = false;
    clearData.stencilClearValue = 0;
    clearData.stencilWriteMask = 255;
    clearData.clearColour = colour;
}

// The frustum is stored, so call this after moving the camera and before culling.
void CSceneCamera::UpdateFrustum() { CalcFrustum(GetViewMatrix()); }

Math::CMatrix4f& CSceneCamera::GetViewMatrix()
{
    transformation.GetMatrix(viewMatrix);
    viewMatrix.Invert();
    return viewMatrix;
}
