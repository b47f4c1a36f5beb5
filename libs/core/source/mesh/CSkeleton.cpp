/*
 * Keeps one pose and the skinning matrices derived from it, recomputing them only after SetPose
 * has supplied a new pose.
 */
#include "core/mesh/CSkeleton.h"

#include "core/mesh/CSkeletonData.h"

CSkeleton::CSkeleton(CSkeletonData* data)
    : data(data), poseChanged(true), pose(data->GetBoneCount()), boneMatrices(data->GetBoneCount())
{
    SetPose(data->GetBindPose());
    UpdateBoneMatrices();
}

void CSkeleton::SetPose(const Math::CMatrix4f* newPose)
{
    if (!newPose)
        return;
    for (int i = 0; i < pose.GetSize(); ++i)
        pose[i] = newPose[i];
    poseChanged = true;
}

bool CSkeleton::UpdateBoneMatrices()
{
    if (!poseChanged)
        return false;
    // Turns pose into model space in place, so running it again without a fresh SetPose would
    // apply parents twice; poseChanged prevents that.
    data->UpdateFinalMatrices(pose.GetData());
    data->UpdateBoneMatrices(pose.GetData(), boneMatrices.GetData());
    poseChanged = false;
    return true;
}
