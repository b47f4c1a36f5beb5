#pragma once
// The bone hierarchy of a skinned model, shared by every mesh that shows it: per bone its
// parent, name, rest transform relative to the parent and inverse bind matrix. Parents
// have lower indices than their children.

#include "core/containers/CArray.h"
#include "core/math/CMatrix4f.h"
#include "core/strings/CStringId.h"

class CVertexBuffer;

class CSkeletonData
{
public:
    // The buffers belong to the mesh data; weights is null with one influence per vertex.
    CSkeletonData(int boneCount, CVertexBuffer* weights, CVertexBuffer* indices);

    CSkeletonData(const CSkeletonData&) = delete;
    CSkeletonData& operator=(const CSkeletonData&) = delete;

    // An index outside the skeleton is refused.
    void SetBone(int index, const Math::CMatrix4f& bindPose, const Math::CMatrix4f& inverseBind, int parent,
                 const CStringId& name);

    // Converts parent-relative matrices into model space, in place.
    void UpdateFinalMatrices(Math::CMatrix4f* matrices) const;
    // out[i] = model[i] x inverseBind[i]: what moves a rest-pose vertex with bone i.
    void UpdateBoneMatrices(const Math::CMatrix4f* model, Math::CMatrix4f* out) const;

    int GetBoneCount() const { return boneCount; }
    int GetParent(int index) const { return parents[index]; }
    const CStringId& GetBoneName(int index) const { return names[index]; }
    const Math::CMatrix4f* GetBindPose() const { return bindPose.GetData(); }
    const Math::CMatrix4f* GetInverseBind() const { return inverseBind.GetData(); }
    CVertexBuffer* GetBoneWeights() const { return weights; }
    CVertexBuffer* GetBoneIndices() const { return indices; }

private:
    int boneCount;
    CArray<int> parents;
    CArray<CStringId> names;
    CArray<Math::CMatrix4f> bindPose;
    CArray<Math::CMatrix4f> inverseBind;
    CVertexBuffer* weights;
    CVertexBuffer* indices;
};
