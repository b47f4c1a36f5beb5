#pragma once
// What one draw needs besides the mesh and its material: the matrices, the lights that reach
// the object, the time, and the camera's scissor, stencil and colour-mask states.

#include "core/containers/CStaticVector.h"

class CColorMaskState;
class CLight;
class CScissorState;
class CStencilState;

namespace Math
{
class CMatrix4f;
}

class CRenderData
{
public:
    static const int MAX_LIGHTS = 8;

    const Math::CMatrix4f* projection = nullptr;
    const Math::CMatrix4f* view = nullptr;
    // The object's world matrix; the identity for batches, whose vertices are in world space.
    const Math::CMatrix4f* world = nullptr;
    CStaticVector<CLight*, MAX_LIGHTS> lights;
    float time = 0.0f;
    const CScissorState* scissor = nullptr;
    const CStencilState* stencil = nullptr;
    const CColorMaskState* colorMask = nullptr;
};
