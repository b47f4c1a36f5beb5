#pragma once
// What a scene object draws: shared mesh data plus what belongs to this instance only — its
// own vertex buffers, which hide the data's buffers of the same name (skinned positions and
// normals, per-instance colours), the skeleton and skin of a skinned model, and an optional
// override bounding box.

#include "core/base/SP.h"
#include "core/mesh/CMeshData.h"

class CSkeleton;
class CSkin;

class CMesh
{
public:
    CMesh(SP<CMeshData> data, bool skinPositions, bool skinNormals);
    ~CMesh();

    CMesh(const CMesh&) = delete;
    CMesh& operator=(const CMesh&) = delete;

    // An own buffer sized for the data's vertex capacity; null when the mesh owns one of that name.
    CVertexBuffer* AddVertexBuffer(const CStringId& name, CVertexBuffer::EDataType type,
                                   CVertexBuffer::EContentType content, unsigned char components, bool normalized);
    // The own buffer of that name, else the data's, else null.
    CVertexBuffer* GetVertexBuffer(const CStringId& name) const;
    // Null while the mesh has no own buffers.
    const CMeshData::CVertexBuffers* GetOwnVertexBuffers() const { return ownBuffers; }

    const CAABB3D* GetBoundingBox() const;
    // Copies the box; null removes the override.
    void SetOverrideBoundingBox(const CAABB3D* box);

    // Marks the skin stale when the skeleton's matrices changed.
    void UpdateBoneMatrices();
    // Re-skins the stale buffers (normals only when asked).
    void UpdateSkin(bool skinNormals);
    void SetPose(const Math::CMatrix4f* pose);

    const SP<CMeshData>& GetData() const { return data; }
    // Replaces the shared data of a mesh that owns no buffers of its own (text meshes grow
    // this way); own buffers would keep the old vertex count.
    void SetData(const SP<CMeshData>& newData) { data = newData; }
    CSkeleton* GetSkeleton() const { return skeleton; }
    CSkin* GetSkin() const { return skin; }

private:
    CAABB3D* overrideBoundingBox;
    SP<CMeshData> data;
    CSkeleton* skeleton;
    CSkin* skin;
    CMeshData::CVertexBuffers* ownBuffers;
};
