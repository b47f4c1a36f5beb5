/*
 * Plays one owned transformation animation with its own clock and fade level. Start plays at full
 * fade, while StartFade sets a speed that UpdateFade applies until the fade falls below 0 and Stop
 * resets everything.
 */
#include "core/animation/CSceneObjectAnimation.h"

#include "core/animation/CAnimationFade.h"
#include "core/animation/ITransformationAnimation.h"

CSceneObjectAnimation::CSceneObjectAnimation(const CStringId& name, ITransformationAnimation* animation)
    : animation(animation), name(name), layer(0), weight(1.0f), fade(0.0f), fadeSpeed(0.0f), startTime(0.0f)
{
}

CSceneObjectAnimation::~CSceneObjectAnimation() { delete animation; }

void CSceneObjectAnimation::SetTransformationAnimation(ITransformationAnimation* newAnimation)
{
    // Setting the same pointer again must not delete the animation that is being kept.
    if (newAnimation == animation)
        return;
    delete animation;
    animation = newAnimation;
}

void CSceneObjectAnimation::Start()
{
    fade = 1.0f;
    fadeSpeed = 0.0f;
    clock.Start(startTime, GetLength());
}

void CSceneObjectAnimation::Stop()
{
    fade = 0.0f;
    fadeSpeed = 0.0f;
    clock.state = CAnimation::STATE_STOPPED;
    clock.time = 0.0f;
}

void CSceneObjectAnimation::StartFade(float speed)
{
    // After Stop the fade is 0, so a positive speed fades in from nothing; a running clock keeps
    // its position.
    if (clock.state == CAnimation::STATE_STOPPED)
        clock.Start(startTime, GetLength());
    fadeSpeed = speed;
}

void CSceneObjectAnimation::UpdateFade(float dt)
{
    if (CAnimationFade::Update(fade, fadeSpeed, dt))
        Stop();
}

float CSceneObjectAnimation::GetLength() const { return animation != nullptr ? animation->GetLength() : 0.0f; }
