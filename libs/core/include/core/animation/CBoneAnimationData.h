#pragma once
// One bone animation as sampled parent-relative matrices: per frame, one matrix per bone.
// Shared through SP and cached by the model cache.

#include "core/containers/CVector.h"
#include "core/math/CMatrix4f.h"

class CBoneAnimationData
{
public:
    // frameCount x boneCount zero matrices.
    CBoneAnimationData(int frameCount, int framesPerSecond, int boneCount);

    int GetFramesPerSecond() const { return framesPerSecond; }
    int GetFrameCount() const { return frameCount; }
    int GetBoneCount() const { return boneCount; }

    // The matrix of frame f and bone b is entry f x bone count + b.
    CVector<Math::CMatrix4f>& GetMatrices() { return matrices; }
    const CVector<Math::CMatrix4f>& GetMatrices() const { return matrices; }
    // The first matrix of a frame's block.
    const Math::CMatrix4f* GetFrame(int frame) const { return matrices.GetData() + frame * boneCount; }

private:
    int framesPerSecond;
    int frameCount;
    int boneCount;
    CVector<Math::CMatrix4f> matrices;
};
