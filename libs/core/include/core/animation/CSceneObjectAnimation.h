#pragma once
// One named transformation track of a scene object: an owned animation with its own clock,
// layer, weight and fade. The track poses its object with strength weight x fade.

#include "core/animation/CAnimation.h"
#include "core/strings/CStringId.h"

class ITransformationAnimation;

class CSceneObjectAnimation
{
public:
    // Takes ownership of the animation. The clock starts stopped, endless when started.
    CSceneObjectAnimation(const CStringId& name, ITransformationAnimation* animation);
    ~CSceneObjectAnimation();
    CSceneObjectAnimation(const CSceneObjectAnimation&) = delete;
    CSceneObjectAnimation& operator=(const CSceneObjectAnimation&) = delete;

    // Full strength, clock from the start time over the animation's length.
    void Start();
    // No strength, clock stopped at 0.
    void Stop();
    // Starts a stopped clock; the fade then changes by fadeSpeed per second.
    void StartFade(float fadeSpeed);
    // A fade that reaches 0 stops the track.
    void UpdateFade(float dt);

    ITransformationAnimation* GetTransformationAnimation() const { return animation; }
    // Replaces (and deletes) the owned animation.
    void SetTransformationAnimation(ITransformationAnimation* newAnimation);
    float GetLength() const;

    ITransformationAnimation* animation;
    CStringId name;
    CAnimation clock;
    int layer;
    float weight;
    float fade;
    float fadeSpeed;
    float startTime;
};
