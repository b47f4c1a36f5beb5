#pragma once
// The camera of one drawing pass: a projection placed by a transformation, the layer mask that
// selects the objects it draws, how the pass clears, its viewport, and the scissor, stencil and
// colour-mask states every draw of the pass uses.

#include "core/gl/CColorMaskState.h"
#include "core/gl/CScissorState.h"
#include "core/gl/CStencilState.h"
#include "core/math/CTransformation.h"
#include "core/math/SRectangle.h"
#include "core/render/CClearData.h"
#include "core/scene/CCamera.h"

class CSceneCamera : public CCamera
{
public:
    // Clears the stencil never, with the value 0 and every bit writable.
    CSceneCamera(int layerMask, const SRectangle& viewport, bool clearColour, const CColorf& colour, bool clearDepth,
                 float depthValue);

    // After the placement or projection changed: the view matrix and the frustum.
    void UpdateFrustum();
    // The inverse of the placement, recomputed on every call.
    Math::CMatrix4f& GetViewMatrix();

    CTransformation transformation;
    Math::CMatrix4f viewMatrix;
    // Objects whose effective layer flags share a bit with it are drawn; negative draws all.
    int layerMask;
    CClearData clearData;
    // Kept with the clear data; clearing does not use it.
    float depthValue;
    CScissorState scissor;
    SRectangle viewport;
    CStencilState stencil;
    CColorMaskState colorMask;
};
