#pragma once
// Shared geometry: a primitive mode, optional 16-bit indices, named vertex buffers and a
// bounding box, plus the bone hierarchy of skinned models. Meshes share one CMeshData
// through SP; what differs per instance lives in CMesh.

#include "core/containers/CStringIdHashMap.h"
#include "core/math/CAABB3D.h"
#include "core/mesh/CVertexBuffer.h"
#include "core/strings/CStringId.h"

class CSkeletonData;

namespace Math
{
class CMatrix4f;
}

class CMeshData
{
public:
    // The GL primitive, passed unchanged to the draw call.
    enum ERenderMode
    {
        RENDER_MODE_LINES = 1,
        RENDER_MODE_TRIANGLES = 4,
        RENDER_MODE_TRIANGLE_STRIP = 5,
        RENDER_MODE_TRIANGLE_FAN = 6,
    };

    typedef CStringIdHashMap<CVertexBuffer*> CVertexBuffers;

    static const CStringId mPositionsBufferName;
    static const CStringId mColorsBufferName;
    static const CStringId mColors2BufferName;
    static const CStringId mUvsBufferName;
    static const CStringId mNormalsBufferName;
    static const CStringId mBoneWeightsBufferName;
    static const CStringId mBoneIndicesBufferName;
    // Rest-pose positions and normals of skinned meshes; the skinned ones are per mesh.
    static const CStringId mBindPositionsBufferName;
    static const CStringId mBindNormalsBufferName;

    // No buffers; counts equal capacities; indexCount zeroed indices when above 0.
    CMeshData(int vertexCount, int indexCount, ERenderMode mode);
    // Adds "Positions", then "Colors" (opaque white), "UVs" and "Normals" as asked.
    CMeshData(int vertexCount, int indexCount, bool uvs, ERenderMode mode, bool colours, bool normals,
              int positionComponents);
    ~CMeshData();

    CMeshData(const CMeshData&) = delete;
    CMeshData& operator=(const CMeshData&) = delete;

    // Null when a buffer of that name exists already.
    CVertexBuffer* AddVertexBuffer(const CStringId& name, unsigned char components, CVertexBuffer::EDataType type,
                                   CVertexBuffer::EContentType content, bool normalized);
    CVertexBuffer* GetVertexBuffer(const CStringId& name) const;
    // 0 when there is no such buffer.
    int GetVertexComponentSize(const CStringId& name) const;

    // Replaces any skeleton data; adds "BoneWeights" only for two or more influences.
    void CreateSkeleton(int boneCount, int influences);

    const CAABB3D& UpdateBoundingBox();
    int GetNumTriangles() const;

    // CPU skinning from the rest pose with one matrix per bone; outputs hold the vertex count.
    void UpdateSkin(Math::CVector3f* positionsOut, Math::CVector3f* normalsOut,
                    const Math::CMatrix4f* boneMatrices) const;

    ERenderMode GetMode() const { return mode; }
    int GetVertexCapacity() const { return vertexCapacity; }
    int GetVertexCount() const { return vertexCount; }
    int GetIndexCapacity() const { return indexCapacity; }
    int GetIndexCount() const { return indexCount; }
    // Counts are raised by code that fills a mesh incrementally; they stay within the capacity.
    void SetVertexCount(int count);
    void SetIndexCount(int count);
    unsigned short* GetIndices() { return indices; }
    const unsigned short* GetIndices() const { return indices; }
    CVertexBuffers& GetVertexBuffers() { return buffers; }
    const CVertexBuffers& GetVertexBuffers() const { return buffers; }
    const CAABB3D& GetBoundingBox() const { return boundingBox; }
    void SetBoundingBox(const CAABB3D& box) { boundingBox = box; }
    CSkeletonData* GetSkeletonData() const { return skeletonData; }

private:
    ERenderMode mode;
    int vertexCapacity;
    int vertexCount;
    int indexCapacity;
    int indexCount;
    unsigned short* indices;
    CVertexBuffers buffers;
    CSkeletonData* skeletonData;
    CAABB3D boundingBox;
};

// The bone matrix of one vertex blended from its two influences. Only the elements that the
// point and vector transforms read are written (not 3, 7, 11, 15).
void GetSkinMatrix2Influences(int vertex, const Math::CMatrix4f* bones, const float* weights,
                              const unsigned char* indices, Math::CMatrix4f& out);
