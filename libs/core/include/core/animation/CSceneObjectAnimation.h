#pragma once
// One named transformation track of a scene object: the animation it plays (owned), its clock
// in seconds, and its layer, weight and fade in the blend. It poses the object with strength
// weight x fade.

#include "core/animation/CAnimation.h"
#include "core/strings/CStringId.h"

class ITransformationAnimation;

class CSceneObjectAnimation
{
public:
    // Idle: clock stopped at 0, fade 0. Takes ownership of the animation.
    CSceneObjectAnimation(const CStringId& name, ITransformationAnimation* animation);
    ~CSceneObjectAnimation();
    CSceneObjectAnimation(const CSceneObjectAnimation&) = delete;
    CSceneObjectAnimation& operator=(const CSceneObjectAnimation&) = delete;

    // Full strength at once; the clock starts at the start time unless it is running.
    void Start();
    // Fade 0, clock stopped at 0.
    void Stop();
    // Starts a stopped clock; the fade goes on from where it is, by fadeSpeed per second.
    void StartFade(float fadeSpeed);
    // A fade that rises past 1 holds there; one that falls below 0 stops the track.
    void UpdateFade(float dt);

    ITransformationAnimation* GetTransformationAnimation() const { return animation; }
    // Replaces (and deletes) the owned animation; the clock and fade stay as they are.
    void SetTransformationAnimation(ITransformationAnimation* newAnimation);

    // The animation's length in seconds; 0 without one.
    float GetLength() const;
    float GetStrength() const { return weight * fade; }

    ITransformationAnimation* animation;
    CStringId name;
    CAnimation clock;
    // Tracks of one layer exclude each other in Play and CrossFade.
    int layer;
    float weight;
    float fade;
    float fadeSpeed;
    float startTime;
};
