#include "core/animation/CSceneObjectBoneAnimations.h"

#include "core/base/CLog.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CSkeleton.h"
#include "core/mesh/CSkeletonData.h"

namespace
{
// Adds w times the animation's current frame to the pose.
void BlendInto(CSceneObjectBoneAnimation& animation, float w, Math::CMatrix4f* pose, const Math::CMatrix4f* bindPose,
               int boneCount)
{
    const CBoneAnimationData* data = animation.data.Get();
    const int frameCount = data ? data->GetFrameCount() : 0;
    const int dataBones = frameCount > 0 ? data->GetBoneCount() : 0;
    int from = 0;
    int to = 0;
    float blend = 0.0f;
    animation.GetCurrentFrameBlend(from, to, blend);

    // Bones the animation does not carry keep their rest pose rather than read another
    // frame's matrices.
    if (dataBones < boneCount && !animation.reportedBoneMismatch)
    {
        CLog::Warning("Bone animation %08x has %d bones for a skeleton of %d; the rest stay in the bind pose",
                      animation.name.GetId(), dataBones, boneCount);
        animation.reportedBoneMismatch = true;
    }
    const int animated = dataBones < boneCount ? dataBones : boneCount;
    for (int b = animated; b < boneCount; ++b)
        pose[b] += bindPose[b] * w;
    if (animated == 0)
        return;

    const Math::CMatrix4f* fromFrame = data->GetFrame(from);
    const Math::CMatrix4f* toFrame = data->GetFrame(to);
    for (int b = 0; b < animated; ++b)
    {
        if (animation.interpolateFrames)
            pose[b] += (fromFrame[b] * (1.0f - blend) + toFrame[b] * blend) * w;
        else
            pose[b] += (blend < 0.5f ? fromFrame[b] : toFrame[b]) * w;
    }
}
} // namespace

CSceneObjectBoneAnimations::CSceneObjectBoneAnimations(int capacity) : bonesNeedUpdate(true), animations(capacity) {}

CSceneObjectBoneAnimations::~CSceneObjectBoneAnimations()
{
    for (CSceneObjectBoneAnimation* animation : animations)
        delete animation;
    animations.Clear();
}

int CSceneObjectBoneAnimations::AddAnimation(const CStringId& name, const CStringId& tag, const char* userData,
                                             SP<CBoneAnimationData>& data, bool interpolateFrames)
{
    return animations.PushBack(new CSceneObjectBoneAnimation(name, tag, userData, data, interpolateFrames));
}

void CSceneObjectBoneAnimations::Play(CSceneObjectBoneAnimation* animation)
{
    if (!animation)
        return;
    for (CSceneObjectBoneAnimation* other : animations)
        if (other != animation && other->layer == animation->layer)
            other->Stop();
    animation->fade = 1.0f;
    animation->fadeSpeed = 0.0f;
    animation->animation.Start(0.0f, animation->GetLength());
}

void CSceneObjectBoneAnimations::CrossFade(CSceneObjectBoneAnimation* animation, float fadeTime)
{
    if (!animation)
        return;
    if (fadeTime == 0.0f)
    {
        Play(animation);
        return;
    }
    for (CSceneObjectBoneAnimation* other : animations)
        if (other != animation && other->layer == animation->layer)
            other->fadeSpeed = -1.0f / fadeTime;
    animation->StartFade(1.0f / fadeTime);
}

void CSceneObjectBoneAnimations::Play(const CStringId& name, float fadeTime)
{
    CSceneObjectBoneAnimation* found = nullptr;
    for (CSceneObjectBoneAnimation* animation : animations)
    {
        if (animation->name == name)
        {
            found = animation;
            break;
        }
    }
    if (fadeTime <= 0.0f)
        Play(found);
    else
        CrossFade(found, fadeTime);
}

bool CSceneObjectBoneAnimations::IsAnimating() const
{
    for (const CSceneObjectBoneAnimation* animation : animations)
        if (animation->animation.state == CAnimation::STATE_PLAYING)
            return true;
    return false;
}

void CSceneObjectBoneAnimations::StopAll()
{
    for (CSceneObjectBoneAnimation* animation : animations)
        animation->Stop();
}

bool CSceneObjectBoneAnimations::Update(float dt)
{
    bool changed = false;
    for (CSceneObjectBoneAnimation* animation : animations)
    {
        const float fps = static_cast<float>(animation->data ? animation->data->GetFramesPerSecond() : 0);
        if (animation->animation.Update(dt * fps, animation->GetLength()))
            changed = true;
        animation->UpdateFade(dt);
    }
    bonesNeedUpdate = true;
    return changed;
}

void CSceneObjectBoneAnimations::UpdateBones(CMesh* mesh)
{
    if (!bonesNeedUpdate)
        return;
    CSkeleton* skeleton = mesh ? mesh->GetSkeleton() : nullptr;
    if (animations.GetSize() > 0 && skeleton)
    {
        float total = 0.0f;
        for (const CSceneObjectBoneAnimation* animation : animations)
            total += animation->weight * animation->fade;
        const CSkeletonData* skeletonData = skeleton->GetSkeletonData();
        if (total > 0.0f)
        {
            Math::CMatrix4f* pose = skeleton->GetPose();
            const int boneCount = skeletonData->GetBoneCount();
            for (int b = 0; b < boneCount; ++b)
                pose[b].Zero();
            for (CSceneObjectBoneAnimation* animation : animations)
            {
                const float w = animation->weight * animation->fade / total;
                if (w > 0.0f)
                    BlendInto(*animation, w, pose, skeletonData->GetBindPose(), boneCount);
            }
        }
        else
        {
            // Everything faded out: back to the rest pose.
            mesh->SetPose(skeletonData->GetBindPose());
        }
        skeleton->MarkPoseChanged();
    }
    bonesNeedUpdate = false;
}
