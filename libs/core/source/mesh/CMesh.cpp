/*
 * Ties mesh data to state of its own: a skeleton, vertex buffers that hide the data's buffers of
 * the same name, and an optional bounding box. With bones in the data, the constructor can add
 * position and normal buffers as targets for skinning. The order of calls is SetPose, then
 * UpdateBoneMatrices, which marks the skin dirty, then UpdateSkin, which recomputes what is dirty.
 */
#include "core/mesh/CMesh.h"

#include "core/mesh/CSkeleton.h"
#include "core/mesh/CSkeletonData.h"
#include "core/mesh/CSkin.h"

CMesh::CMesh(SP<CMeshData> meshData, bool skinPositions, bool skinNormals)
    : overrideBoundingBox(nullptr), data(meshData), skeleton(nullptr), skin(nullptr), ownBuffers(nullptr)
{
    CSkeletonData* skeletonData = data ? data->GetSkeletonData() : nullptr;
    // Without bones, skeleton and skin stay null, which the update methods check for.
    if (!skeletonData || skeletonData->GetBoneCount() <= 0)
        return;
    skeleton = new CSkeleton(skeletonData);
    CVertexBuffer* positions = nullptr;
    CVertexBuffer* normals = nullptr;
    if (skinPositions)
        positions = AddVertexBuffer(CMeshData::mPositionsBufferName, CVertexBuffer::DATA_TYPE_FLOAT,
                                    CVertexBuffer::CONTENT_TYPE_POSITIONS, 3, false);
    if (skinNormals)
        normals = AddVertexBuffer(CMeshData::mNormalsBufferName, CVertexBuffer::DATA_TYPE_FLOAT,
                                  CVertexBuffer::CONTENT_TYPE_NORMALS, 3, false);
    skin = new CSkin(positions, normals);
}

CMesh::~CMesh()
{
    delete skeleton;
    delete skin;
    delete overrideBoundingBox;
    if (ownBuffers)
    {
        for (int i = 0; i < ownBuffers->GetSize(); ++i)
            delete ownBuffers->GetEntry(i).value;
        delete ownBuffers;
    }
}

// Gives null if the mesh already owns a buffer of that name. One in the data does not count and is
// hidden from then on.
CVertexBuffer* CMesh::AddVertexBuffer(const CStringId& name, CVertexBuffer::EDataType type,
                                      CVertexBuffer::EContentType content, unsigned char components, bool normalized)
{
    if (!ownBuffers)
        ownBuffers = new CMeshData::CVertexBuffers(5, true);
    else if (ownBuffers->Exists(name))
        return nullptr;
    // Sized to the data's vertex capacity, so a vertex index that fits there fits here too.
    const int capacity = data ? data->GetVertexCapacity() : 0;
    CVertexBuffer* buffer = new CVertexBuffer(type, components, normalized, capacity, content);
    ownBuffers->Set(name, buffer);
    return buffer;
}

// Own buffers win, so a skinned mesh hands out its skinned positions rather than the data's.
CVertexBuffer* CMesh::GetVertexBuffer(const CStringId& name) const
{
    if (ownBuffers)
    {
        CVertexBuffer* const* own = ownBuffers->Get(name);
        if (own)
            return *own;
    }
    return data ? data->GetVertexBuffer(name) : nullptr;
}

// The pointer stays owned by the mesh or its data, and clearing the override ends the life of an
// override box.
const CAABB3D* CMesh::GetBoundingBox() const
{
    if (overrideBoundingBox)
        return overrideBoundingBox;
    return data ? &data->GetBoundingBox() : nullptr;
}

// Copies the box, so the caller keeps its own; null brings back the data's box.
void CMesh::SetOverrideBoundingBox(const CAABB3D* box)
{
    if (!box)
    {
        delete overrideBoundingBox;
        overrideBoundingBox = nullptr;
        return;
    }
    // An existing copy is overwritten in place, so pointers from GetBoundingBox stay valid and see
    // the new values.
    if (!overrideBoundingBox)
        overrideBoundingBox = new CAABB3D(*box);
    else
        *overrideBoundingBox = *box;
}

void CMesh::UpdateBoneMatrices()
{
    if (skeleton && skeleton->UpdateBoneMatrices() && skin)
    {
        skin->positionsDirty = true;
        skin->normalsDirty = true;
    }
}

namespace
{
// Viewing packed floats as vectors needs exactly three components; any other layout gives null.
Math::CVector3f* AsVectors(CVertexBuffer* buffer)
{
    float* floats = buffer ? buffer->GetFloats() : nullptr;
    if (!floats || buffer->GetComponents() != 3)
        return nullptr;
    return reinterpret_cast<Math::CVector3f*>(floats);
}
} // namespace

void CMesh::UpdateSkin(bool skinNormals)
{
    // The constructor makes a skin only when there is data, which is why data is used unchecked
    // below.
    if (!skin || !skeleton)
        return;
    Math::CVector3f* positions = AsVectors(skin->positions);
    Math::CVector3f* normals = AsVectors(skin->normals);
    const Math::CMatrix4f* bones = skeleton->GetBoneMatrices();
    if (skin->positionsDirty)
    {
        if (skin->normalsDirty && skinNormals)
        {
            data->UpdateSkin(positions, normals, bones);
            skin->positionsDirty = false;
            skin->normalsDirty = false;
        }
        else
        {
            // Dirty normals stay dirty here, so a later call with skinNormals set catches up
            // without redoing the positions.
            data->UpdateSkin(positions, nullptr, bones);
            skin->positionsDirty = false;
        }
    }
    else if (skin->normalsDirty && skinNormals)
    {
        data->UpdateSkin(nullptr, normals, bones);
        skin->normalsDirty = false;
    }
}

void CMesh::SetPose(const Math::CMatrix4f* pose)
{
    if (skeleton)
        skeleton->SetPose(pose);
}
