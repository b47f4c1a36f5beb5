/*
 * Owns the geometry of one mesh: named vertex buffers, a 16-bit index array and optional skeleton
 * data, all freed by the destructor. Buffers are allocated for a fixed vertex capacity, and the
 * current counts may move only between zero and capacity. CreateSkeleton adds the bone streams as
 * ordinary named buffers and hands them to CSkeletonData. UpdateSkin then combines them with the
 * bind-pose buffers and the caller's bone matrices, writing to the caller's arrays and leaving the
 * mesh unchanged.
 */
#include "core/mesh/CMeshData.h"

#include "core/math/CMatrix4f.h"
#include "core/mesh/CSkeletonData.h"
#include "core/mesh/CVertexBufferUtil.h"
#include "core/mesh/MeshUtil.h"

const CStringId CMeshData::mPositionsBufferName("Positions");
const CStringId CMeshData::mColorsBufferName("Colors");
const CStringId CMeshData::mColors2BufferName("Colors2");
const CStringId CMeshData::mUvsBufferName("UVs");
const CStringId CMeshData::mNormalsBufferName("Normals");
const CStringId CMeshData::mBoneWeightsBufferName("BoneWeights");
const CStringId CMeshData::mBoneIndicesBufferName("BoneIndices");
const CStringId CMeshData::mBindPositionsBufferName("BindPositions");
const CStringId CMeshData::mBindNormalsBufferName("BindNormals");

// UpdateSkin stores whole CVector3f values, so padding in that type would shift each vertex after
// the first away from its three floats.
static_assert(sizeof(Math::CVector3f) == 3 * sizeof(float), "skin outputs are written as packed float triples");

// Negative counts become zero, and a mesh without indices keeps a null array, which
// GetNumTriangles uses to tell it from an indexed one. The index array starts zeroed.
CMeshData::CMeshData(int vertexCount, int indexCount, ERenderMode mode)
    : mode(mode)
    , vertexCapacity(vertexCount > 0 ? vertexCount : 0)
    , vertexCount(vertexCapacity)
    , indexCapacity(indexCount > 0 ? indexCount : 0)
    , indexCount(indexCapacity)
    , indices(indexCount > 0 ? new unsigned short[indexCount]() : nullptr)
    , buffers(5, true)
    , skeletonData(nullptr)
    , boundingBox(Math::CVector3f(), Math::CVector3f())
{
}

CMeshData::CMeshData(int vertexCount, int indexCount, bool uvs, ERenderMode mode, bool colours, bool normals,
                     int positionComponents)
    : CMeshData(vertexCount, indexCount, mode)
{
    AddVertexBuffer(mPositionsBufferName, static_cast<unsigned char>(positionComponents),
                    CVertexBuffer::DATA_TYPE_FLOAT, CVertexBuffer::CONTENT_TYPE_POSITIONS, false);
    if (colours)
    {
        CVertexBuffer* colourBuffer = AddVertexBuffer(mColorsBufferName, 4, CVertexBuffer::DATA_TYPE_FLOAT,
                                                      CVertexBuffer::CONTENT_TYPE_DATA, false);
        // New buffers are zeroed, so without this fill the colours would start at 0 rather than 1.
        CVertexBufferUtil::SetData(colourBuffer, 1.0f);
    }
    if (uvs)
        AddVertexBuffer(mUvsBufferName, 2, CVertexBuffer::DATA_TYPE_FLOAT, CVertexBuffer::CONTENT_TYPE_DATA, false);
    if (normals)
        AddVertexBuffer(mNormalsBufferName, 3, CVertexBuffer::DATA_TYPE_FLOAT, CVertexBuffer::CONTENT_TYPE_NORMALS,
                        false);
}

CMeshData::~CMeshData()
{
    for (int i = 0; i < buffers.GetSize(); ++i)
        delete buffers.GetEntry(i).value;
    buffers.Clear();
    delete[] indices;
    indices = nullptr;
    delete skeletonData;
    skeletonData = nullptr;
}

CVertexBuffer* CMeshData::AddVertexBuffer(const CStringId& name, unsigned char components,
                                          CVertexBuffer::EDataType type, CVertexBuffer::EContentType content,
                                          bool normalized)
{
    // A name already in use yields null and leaves the existing buffer alone, so a null result
    // does not mean the buffer is absent.
    if (buffers.Exists(name))
        return nullptr;
    // Sized by capacity rather than the current count, so raising the count later with
    // SetVertexCount needs no reallocation.
    CVertexBuffer* buffer = new CVertexBuffer(type, components, normalized, vertexCapacity, content);
    buffers.Set(name, buffer);
    return buffer;
}

CVertexBuffer* CMeshData::GetVertexBuffer(const CStringId& name) const
{
    CVertexBuffer* const* buffer = buffers.Get(name);
    return buffer ? *buffer : nullptr;
}

int CMeshData::GetVertexComponentSize(const CStringId& name) const
{
    const CVertexBuffer* buffer = GetVertexBuffer(name);
    return buffer ? buffer->GetComponents() : 0;
}

void CMeshData::CreateSkeleton(int boneCount, int influences)
{
    delete skeletonData;
    skeletonData = nullptr;
    const unsigned char components = static_cast<unsigned char>(influences);
    CVertexBuffer* weights = nullptr;
    // With a single influence no weight buffer is made; UpdateSkin reads its absence as one bone
    // per vertex at full weight.
    if (influences >= 2)
        weights = AddVertexBuffer(mBoneWeightsBufferName, components, CVertexBuffer::DATA_TYPE_FLOAT,
                                  CVertexBuffer::CONTENT_TYPE_DATA, false);
    CVertexBuffer* boneIndices =
        AddVertexBuffer(mBoneIndicesBufferName, components, CVertexBuffer::DATA_TYPE_UNSIGNED_BYTE,
                        CVertexBuffer::CONTENT_TYPE_DATA, false);
    skeletonData = new CSkeletonData(boneCount, weights, boneIndices);
}

const CAABB3D& CMeshData::UpdateBoundingBox()
{
    // The box is recomputed only on this call, so it goes stale when vertices change; the returned
    // reference sees later updates too.
    boundingBox = MeshUtil::CalculateBoundingBox(*this);
    return boundingBox;
}

int CMeshData::GetNumTriangles() const
{
    // The index array decides, not its count. For 12 entries a strip or fan gives 10 triangles and
    // a plain list 4.
    const int n = indices ? indexCount : vertexCount;
    switch (mode)
    {
    case RENDER_MODE_TRIANGLE_STRIP:
    case RENDER_MODE_TRIANGLE_FAN:
        return n - 2;
    case RENDER_MODE_TRIANGLES:
        return n / 3;
    default:
        return 0;
    }
}

void CMeshData::SetVertexCount(int count)
{
    vertexCount = count < 0 ? 0 : (count > vertexCapacity ? vertexCapacity : count);
}

void CMeshData::SetIndexCount(int count)
{
    indexCount = count < 0 ? 0 : (count > indexCapacity ? indexCapacity : count);
}

namespace
{
// A float buffer of three components holding the vertices to skin, or null.
const float* GetVec3Floats(const CVertexBuffer* buffer, int vertexCount)
{
    // The length test lets WriteSkinned read three floats for every vertex below vertexCount; a
    // null result makes it skip that stream.
    if (!buffer || buffer->GetComponents() != 3 || buffer->GetVertexCount() < vertexCount)
        return nullptr;
    return buffer->GetFloats();
}

void WriteSkinned(const Math::CMatrix4f& m, int v, const float* positions, const float* normals,
                  Math::CVector3f* positionsOut, Math::CVector3f* normalsOut)
{
    if (positionsOut && positions)
        positionsOut[v] =
            m.TransformPoint(Math::CVector3f(positions[3 * v], positions[3 * v + 1], positions[3 * v + 2]));
    if (normalsOut && normals)
        normalsOut[v] = m.TransformVector(Math::CVector3f(normals[3 * v], normals[3 * v + 1], normals[3 * v + 2]));
}
} // namespace

void CMeshData::UpdateSkin(Math::CVector3f* positionsOut, Math::CVector3f* normalsOut,
                           const Math::CMatrix4f* boneMatrices) const
{
    // Either output may be null when only the other is wanted. The arrays given need room for
    // vertexCount entries, and boneMatrices needs one matrix for each bone of the skeleton.
    if (!skeletonData || (!positionsOut && !normalsOut) || !boneMatrices)
        return;
    const float* positions =
        positionsOut ? GetVec3Floats(GetVertexBuffer(mBindPositionsBufferName), vertexCount) : nullptr;
    const float* normals = normalsOut ? GetVec3Floats(GetVertexBuffer(mBindNormalsBufferName), vertexCount) : nullptr;
    const CVertexBuffer* weightBuffer = skeletonData->GetBoneWeights();
    const CVertexBuffer* indexBuffer = skeletonData->GetBoneIndices();
    if (!indexBuffer || !indexBuffer->GetBytes() || indexBuffer->GetVertexCount() < vertexCount)
        return;
    const unsigned char* boneIndices = indexBuffer->GetBytes();
    const int boneCount = skeletonData->GetBoneCount();
    const int influences = weightBuffer ? weightBuffer->GetComponents() : 1;

    if (influences == 1)
    {
        // Rigid: one bone per vertex, whatever the index buffer's width.
        const int stride = indexBuffer->GetComponents();
        for (int v = 0; v < vertexCount; ++v)
        {
            // The stride steps over unused indices: with three per vertex, vertex 4 reads byte 12.
            // Bytes are unsigned, so only the upper bound needs a test.
            const int bone = boneIndices[v * stride];
            if (bone < boneCount)
                WriteSkinned(boneMatrices[bone], v, positions, normals, positionsOut, normalsOut);
        }
        return;
    }
    // The blend below reads entries 2 * v and 2 * v + 1 from both buffers, so any other width is
    // turned away with the outputs untouched.
    if (influences != 2 || indexBuffer->GetComponents() != 2 || !weightBuffer->GetFloats() ||
        weightBuffer->GetVertexCount() < vertexCount)
        return;

    const float* weights = weightBuffer->GetFloats();
    Math::CMatrix4f m;
    for (int v = 0; v < vertexCount; ++v)
    {
        // Bone indices are checked when a model is read; a vertex that still names a missing
        // bone is left as it was rather than read a matrix that is not there.
        if (boneIndices[2 * v] >= boneCount || boneIndices[2 * v + 1] >= boneCount)
            continue;
        // The same m serves each vertex; the blend overwrites twelve elements and the other four
        // keep their constructed values.
        GetSkinMatrix2Influences(v, boneMatrices, weights, boneIndices, m);
        WriteSkinned(m, v, positions, normals, positionsOut, normalsOut);
    }
}

void GetSkinMatrix2Influences(int vertex, const Math::CMatrix4f* bones, const float* weights,
                              const unsigned char* indices, Math::CMatrix4f& out)
{
    // Indices are not checked here; UpdateSkin tests both before the call.
    const Math::CMatrix4f& b0 = bones[indices[2 * vertex]];
    const Math::CMatrix4f& b1 = bones[indices[2 * vertex + 1]];
    const float w0 = weights[2 * vertex];
    const float w1 = weights[2 * vertex + 1];
    static const int used[12] = {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14};
    // Plain weighted sum without normalising: weights 0.75 and 0.25 on elements 4 and 8 give 3 + 2
    // = 5. Elements 3, 7, 11 and 15 are not written, so out must already hold suitable values
    // there.
    for (int k : used)
        out.m[k] = w0 * b0.m[k] + w1 * b1.m[k];
}
