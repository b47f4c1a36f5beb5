#pragma once
// The current pose of one skinned mesh and the skinning matrices made from it. The pose
// holds parent-relative matrices after SetPose and model-space ones after UpdateBoneMatrices,
// which converts it in place.

#include "core/containers/CArray.h"
#include "core/math/CMatrix4f.h"

class CSkeletonData;

class CSkeleton
{
public:
    // Starts in the bind pose, with its skinning matrices computed.
    explicit CSkeleton(CSkeletonData* data);

    CSkeleton(const CSkeleton&) = delete;
    CSkeleton& operator=(const CSkeleton&) = delete;

    // One parent-relative matrix per bone.
    void SetPose(const Math::CMatrix4f* pose);
    // True when the pose had changed and the skinning matrices were recomputed.
    bool UpdateBoneMatrices();

    // For writers that build the pose in place (bone-animation blending); they call
    // MarkPoseChanged when done.
    Math::CMatrix4f* GetPose() { return pose.GetData(); }
    const Math::CMatrix4f* GetPose() const { return pose.GetData(); }
    void MarkPoseChanged() { poseChanged = true; }
    const Math::CMatrix4f* GetBoneMatrices() const { return boneMatrices.GetData(); }
    CSkeletonData* GetSkeletonData() const { return data; }
    int GetBoneCount() const { return pose.GetSize(); }

private:
    CSkeletonData* data;
    bool poseChanged;
    CArray<Math::CMatrix4f> pose;
    CArray<Math::CMatrix4f> boneMatrices;
};
