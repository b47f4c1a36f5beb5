#pragma once
// Fills float vertex buffers with constant values (opaque colours, default attributes).

#include "core/math/CVector4f.h"

class CVertexBuffer;

class CVertexBufferUtil
{
public:
    // Every component of every vertex.
    static void SetData(CVertexBuffer* buffer, float value);
    // The first n components of value into every vertex, n being the buffer's component count.
    static void SetData(CVertexBuffer* buffer, const Math::CVector4f& value);
};
