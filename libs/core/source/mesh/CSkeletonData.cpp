/*
 * Stores a skeleton's parents, names, bind pose and inverse bind matrices, and turns a
 * parent-relative pose into skinning matrices: UpdateFinalMatrices must run on the pose first,
 * then UpdateBoneMatrices.
 */
#include "core/mesh/CSkeletonData.h"

#include "core/base/CLog.h"

CSkeletonData::CSkeletonData(int boneCount, CVertexBuffer* weights, CVertexBuffer* indices)
    : boneCount(boneCount > 0 ? boneCount : 0)
    , parents(this->boneCount)
    , names(this->boneCount)
    , bindPose(this->boneCount)
    , inverseBind(this->boneCount)
    , weights(weights)
    , indices(indices)
{
    // -1 marks a root, so bones not yet set stay unparented.
    for (int i = 0; i < this->boneCount; ++i)
        parents[i] = -1;
}

void CSkeletonData::SetBone(int index, const Math::CMatrix4f& bindPoseMatrix, const Math::CMatrix4f& inverseBindMatrix,
                            int parent, const CStringId& name)
{
    if (index < 0 || index >= boneCount)
    {
        CLog::Error("CSkeletonData: bone %d is outside a skeleton of %d bones", index, boneCount);
        return;
    }
    bindPose[index] = bindPoseMatrix;
    inverseBind[index] = inverseBindMatrix;
    parents[index] = parent;
    names[index] = name;
}

void CSkeletonData::UpdateFinalMatrices(Math::CMatrix4f* matrices) const
{
    for (int i = 0; i < boneCount; ++i)
    {
        const int parent = parents[i];
        // A parent that does not come first would not be in model space yet; such bones are
        // kept as roots (the model reader refuses them).
        if (parent < 0 || parent >= i)
            continue;
        // Works in place and in index order: bone 2 under bone 1 multiplies by a matrix that
        // already includes bone 1's own parents.
        matrices[i] *= matrices[parent];
    }
}

void CSkeletonData::UpdateBoneMatrices(const Math::CMatrix4f* model, Math::CMatrix4f* out) const
{
    // The inverse bind comes first, taking a bind-pose vertex into bone space before the posed
    // bone carries it back out.
    for (int i = 0; i < boneCount; ++i)
        Math::CMatrix4f::Multiply(inverseBind[i], model[i], out[i]);
}
