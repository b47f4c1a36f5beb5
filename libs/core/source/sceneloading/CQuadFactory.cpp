/*
 * Writes quads of four vertices and six indices, either into raw arrays or into the buffers of a
 * CMeshData. The corners run (x0, y0), (x0, y1), (x1, y0), (x1, y1) in the position, texture
 * coordinate and index writers alike, so none of them can change its order alone. SetQuad fills
 * positions and indices, SetQuadUV adds texture coordinates, and the two create functions allocate
 * new data first and return it to the caller as a raw pointer.
 */
#include "core/sceneloading/CQuadFactory.h"

#include "core/math/CMatrix3f.h"
#include "core/math/CVector2f.h"

void CQuadFactory::SetVerts(float* out, float x0, float y0, float x1, float y1, float z)
{
    const float corners[12] = {x0, y0, z, x0, y1, z, x1, y0, z, x1, y1, z};
    for (int i = 0; i < 12; ++i)
        out[i] = corners[i];
}

void CQuadFactory::SetVerts2D(float* out, float x0, float y0, float x1, float y1)
{
    const float corners[8] = {x0, y0, x0, y1, x1, y0, x1, y1};
    for (int i = 0; i < 8; ++i)
        out[i] = corners[i];
}

// Transforms each corner separately instead of the two extremes, so a matrix that turns or shears
// the quad gives the right outline.
void CQuadFactory::SetVerts2D(float* out, float x0, float y0, float x1, float y1, const Math::CMatrix3f& m)
{
    const Math::CVector2f corners[4] = {m * Math::CVector2f(x0, y0), m * Math::CVector2f(x0, y1),
                                        m * Math::CVector2f(x1, y0), m * Math::CVector2f(x1, y1)};
    for (int i = 0; i < 4; ++i)
    {
        out[2 * i] = corners[i].x;
        out[2 * i + 1] = corners[i].y;
    }
}

void CQuadFactory::SetIndices(unsigned short* out, int first)
{
    // The triangles share the edge between corners 1 and 2 and wind the same way. With first = 4,
    // the second quad of a batch, the result is 4, 5, 6, 6, 5, 7.
    const int offsets[6] = {0, 1, 2, 2, 1, 3};
    for (int i = 0; i < 6; ++i)
        out[i] = static_cast<unsigned short>(first + offsets[i]);
}

void CQuadFactory::SetTextureCoords(float* out, float s0, float t0, float s1, float t1)
{
    const float uvs[8] = {s0, t0, s0, t1, s1, t0, s1, t1};
    for (int i = 0; i < 8; ++i)
        out[i] = uvs[i];
}

void CQuadFactory::SetTextureCoords(Math::CVector2f* out, float s0, float t0, float s1, float t1)
{
    out[0] = Math::CVector2f(s0, t0);
    out[1] = Math::CVector2f(s0, t1);
    out[2] = Math::CVector2f(s1, t0);
    out[3] = Math::CVector2f(s1, t1);
}

// Turns the picture by a quarter: s now changes along y and t along x. Corner (x0, y0) takes (s1,
// t0) and corner (x0, y1) takes (s0, t0), while the positions stay as they are.
void CQuadFactory::SetTextureCoordsRotated(float* out, float s0, float t0, float s1, float t1)
{
    const float uvs[8] = {s1, t0, s0, t0, s1, t1, s0, t1};
    for (int i = 0; i < 8; ++i)
        out[i] = uvs[i];
}

// Can be called again on existing data to move the quad. Buffers that are absent or too small are
// skipped, and z is dropped when positions have two components.
void CQuadFactory::SetQuad(CMeshData* data, float x0, float y0, float x1, float y1, float z)
{
    if (data->GetIndices() != nullptr && data->GetIndexCapacity() >= 6)
        SetIndices(data->GetIndices(), 0);
    CVertexBuffer* positions = data->GetVertexBuffer(CMeshData::mPositionsBufferName);
    if (positions != nullptr && positions->GetFloats() != nullptr && positions->GetVertexCount() >= 4)
    {
        if (positions->GetComponents() == 3)
            SetVerts(positions->GetFloats(), x0, y0, x1, y1, z);
        else if (positions->GetComponents() == 2)
            SetVerts2D(positions->GetFloats(), x0, y0, x1, y1);
    }
    // Has to follow the position writes, or the box would describe the previous quad.
    data->UpdateBoundingBox();
}

void CQuadFactory::SetQuadUV(CMeshData* data, float x0, float y0, float x1, float y1, float z, float s0, float t0,
                             float s1, float t1, bool rotated)
{
    SetQuad(data, x0, y0, x1, y1, z);
    CVertexBuffer* uvs = data->GetVertexBuffer(CMeshData::mUvsBufferName);
    if (uvs == nullptr || uvs->GetFloats() == nullptr || uvs->GetComponents() != 2 || uvs->GetVertexCount() < 4)
        return;
    if (rotated)
        SetTextureCoordsRotated(uvs->GetFloats(), s0, t0, s1, t1);
    else
        SetTextureCoords(uvs->GetFloats(), s0, t0, s1, t1);
}

// With uvs or colours the buffers are requested but not filled here; SetQuad writes positions and
// indices only.
CMeshData* CQuadFactory::CreateQuad(float x0, float y0, float x1, float y1, float z, bool uvs, bool colours,
                                    bool threeD)
{
    CMeshData* data = new CMeshData(4, 6, uvs, CMeshData::RENDER_MODE_TRIANGLES, colours, false, threeD ? 3 : 2);
    SetQuad(data, x0, y0, x1, y1, z);
    return data;
}

CMeshData* CQuadFactory::CreateQuadUV(float x0, float y0, float x1, float y1, float z, float s0, float t0, float s1,
                                      float t1, bool rotated, bool threeD, bool colours, bool normals)
{
    CMeshData* data = new CMeshData(4, 6, true, CMeshData::RENDER_MODE_TRIANGLES, colours, normals, threeD ? 3 : 2);
    SetQuadUV(data, x0, y0, x1, y1, z, s0, t0, s1, t1, rotated);
    if (normals)
    {
        // The pointer is used unchecked, which relies on the normals flag given to the constructor
        // above. Every normal is (0, 0, 1), three floats a vertex.
        float* out = data->GetVertexBuffer(CMeshData::mNormalsBufferName)->GetFloats();
        for (int i = 0; i < 4; ++i)
        {
            out[3 * i] = 0.0f;
            out[3 * i + 1] = 0.0f;
            out[3 * i + 2] = 1.0f;
        }
    }
    return data;
}
