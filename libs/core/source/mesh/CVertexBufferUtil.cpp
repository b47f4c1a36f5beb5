/*
 * Fills a vertex buffer's float storage with a scalar or with a vector repeated for each vertex; a
 * null buffer or one without float storage is left untouched.
 */
#include "core/mesh/CVertexBufferUtil.h"

#include "core/mesh/CVertexBuffer.h"

void CVertexBufferUtil::SetData(CVertexBuffer* buffer, float value)
{
    if (!buffer)
        return;
    float* floats = buffer->GetFloats();
    if (!floats)
        return;
    // The product is the number of floats: 4 vertices of 3 components give 12 writes.
    const int count = buffer->GetComponents() * buffer->GetVertexCount();
    for (int i = 0; i < count; ++i)
        floats[i] = value;
}

void CVertexBufferUtil::SetData(CVertexBuffer* buffer, const Math::CVector4f& value)
{
    if (!buffer)
        return;
    float* floats = buffer->GetFloats();
    if (!floats)
        return;
    const int components = buffer->GetComponents();
    // Component counts above four repeat w rather than read past the vector.
    for (int v = 0; v < buffer->GetVertexCount(); ++v)
        for (int c = 0; c < components; ++c)
            floats[v * components + c] = value[c];
}
