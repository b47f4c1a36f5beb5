/*
 * Measures the bounding box of mesh positions and reorders a mesh's triangles by depth. Sorting
 * first reduces each triangle to its smallest z, then exchanges index triples while keeping that
 * list of depths in step. Only the index buffer changes; the vertices stay where they are.
 */
#include "core/mesh/MeshUtil.h"

#include "core/containers/CArray.h"
#include "core/mesh/CMeshData.h"

namespace
{
// Falls back to the bind positions when the mesh has no buffer under the ordinary positions name;
// the result is null when both are absent.
const CVertexBuffer* GetPositions(const CMeshData& data)
{
    const CVertexBuffer* positions = data.GetVertexBuffer(CMeshData::mPositionsBufferName);
    return positions ? positions : data.GetVertexBuffer(CMeshData::mBindPositionsBufferName);
}
} // namespace

CAABB3D MeshUtil::CalculateBoundingBox(const CMeshData& data)
{
    return CalculateBoundingBox(GetPositions(data), data.GetVertexCount());
}

CAABB3D MeshUtil::CalculateBoundingBox(const CVertexBuffer* buffer, int count)
{
    if (!buffer || count <= 0)
        return CAABB3D(Math::CVector3f(), Math::CVector3f());
    const int components = buffer->GetComponents();
    const float* floats = buffer->GetFloats();
    if ((components != 2 && components != 3) || !floats)
        return CAABB3D();
    // A caller may ask for more vertices than the buffer holds, so the count is cut to keep the
    // reads inside it.
    if (count > buffer->GetVertexCount())
        count = buffer->GetVertexCount();
    CAABB3D box;
    for (int v = 0; v < count; ++v)
    {
        const float* p = floats + v * components;
        box.Expand(Math::CVector3f(p[0], p[1], components == 3 ? p[2] : 0.0f));
    }
    return box;
}

// Writes one value per whole triangle, so values needs room for a third of the index count. The
// indices are read without a null check, which the caller has to make first.
bool MeshUtil::GetMinZValues(CMeshData& data, float* values)
{
    const CVertexBuffer* positions = GetPositions(data);
    if (!positions || positions->GetComponents() != 3 || !positions->GetFloats())
        return false;
    const float* floats = positions->GetFloats();
    const int vertexCount = positions->GetVertexCount();
    const unsigned short* indices = data.GetIndices();
    const int triangles = data.GetIndexCount() / 3;
    for (int t = 0; t < triangles; ++t)
    {
        // A triangle whose three indices are all out of range keeps this starting value.
        float minZ = 1000000.0f;
        for (int k = 0; k < 3; ++k)
        {
            const int index = indices[3 * t + k];
            // An index past the stored vertices contributes nothing.
            if (index < vertexCount && floats[3 * index + 2] < minZ)
                minZ = floats[3 * index + 2];
        }
        values[t] = minZ;
    }
    return true;
}

void MeshUtil::SortTriangles(CMeshData& data, ETriangleSortMode mode, float* values)
{
    bool (*compare)(float, float);
    if (mode == TRIANGLE_SORT_BACK_TO_FRONT)
        compare = CompareFunc_BackToFront;
    else if (mode == TRIANGLE_SORT_FRONT_TO_BACK)
        compare = CompareFunc_FrontToBack;
    else
        return;
    unsigned short* indices = data.GetIndices();
    const int triangles = data.GetIndexCount() / 3;
    if (!indices || triangles <= 1)
        return;
    for (int i = 0; i < triangles - 1; ++i)
    {
        for (int j = i + 1; j < triangles; ++j)
        {
            // A true result means that triangle j belongs before triangle i. Depths and index
            // triples are swapped together, since later comparisons rely on values[i] still
            // describing triangle i.
            if (!compare(values[i], values[j]))
                continue;
            const float value = values[i];
            values[i] = values[j];
            values[j] = value;
            for (int k = 0; k < 3; ++k)
            {
                const unsigned short index = indices[3 * i + k];
                indices[3 * i + k] = indices[3 * j + k];
                indices[3 * j + k] = index;
            }
        }
    }
}

void MeshUtil::SortTriangles(CMeshData& data, ETriangleSortMode mode)
{
    if (!data.GetIndices())
        return;
    const int triangles = data.GetIndexCount() / 3;
    if (triangles <= 0)
        return;
    CArray<float> values(triangles);
    if (!GetMinZValues(data, values.GetData()))
        return;
    SortTriangles(data, mode, values.GetData());
}
