#include "core/animation/CSceneObjectBoneAnimation.h"

#include "core/animation/CAnimationFade.h"

CSceneObjectBoneAnimation::CSceneObjectBoneAnimation(const CStringId& name, const CStringId& tag, const char* userData,
                                                     SP<CBoneAnimationData>& data, bool interpolateFrames)
    : data(data)
    , name(name)
    , layer(0)
    , weight(1.0f)
    , fade(0.0f)
    , fadeSpeed(0.0f)
    , tag(tag)
    , userData(userData)
    , interpolateFrames(interpolateFrames)
    , reportedBoneMismatch(false)
{
}

void CSceneObjectBoneAnimation::GetCurrentFrameBlend(int& from, int& to, float& blend) const
{
    // The clock keeps its time within the length; a time set from outside is held to it too,
    // so that no frame outside the data is ever named. Doubles: the last frame of a long
    // animation need not be a float, and must not round past the int range.
    const double last = GetFrameCount() > 0 ? static_cast<double>(GetFrameCount() - 1) : 0.0;
    double t = animation.time;
    if (!(t >= 0.0))
        t = 0.0;
    if (t > last)
        t = last;
    from = static_cast<int>(t);
    blend = static_cast<float>(t - static_cast<double>(from));
    const bool looping = animation.loopCount == CAnimation::LOOP_ENDLESS || animation.remainingLoops >= 1;
    if (blend <= 0.0f)
        return;
    to = from + 1;
    if (looping && from + 1 >= GetFrameCount() - 1)
        to = 0;
}

void CSceneObjectBoneAnimation::StartFade(float speed)
{
    if (animation.state == CAnimation::STATE_STOPPED)
        animation.Start(0.0f, GetLength());
    fadeSpeed = speed;
}

void CSceneObjectBoneAnimation::UpdateFade(float dt)
{
    if (CAnimationFade::Update(fade, fadeSpeed, dt))
        Stop();
}

void CSceneObjectBoneAnimation::Stop()
{
    fade = 0.0f;
    fadeSpeed = 0.0f;
    animation.state = CAnimation::STATE_STOPPED;
    animation.time = 0.0f;
}
