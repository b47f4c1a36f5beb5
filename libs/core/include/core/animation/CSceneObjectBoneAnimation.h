#pragma once
// One named bone animation of a scene object's player: its data, a clock that counts frames,
// and its layer, weight and fade in the blend.

#include "core/animation/CAnimation.h"
#include "core/animation/CBoneAnimationData.h"
#include "core/base/SP.h"
#include "core/strings/CString.h"
#include "core/strings/CStringId.h"

class CSceneObjectBoneAnimation
{
public:
    CSceneObjectBoneAnimation(const CStringId& name, const CStringId& tag, const char* userData,
                              SP<CBoneAnimationData>& data, bool interpolateFrames);

    CSceneObjectBoneAnimation(const CSceneObjectBoneAnimation&) = delete;
    CSceneObjectBoneAnimation& operator=(const CSceneObjectBoneAnimation&) = delete;

    // The frames around the clock's time and the blend between them; to is left as the caller
    // set it when the time sits on a frame. While looping, the step from the last but one frame
    // goes towards frame 0, and the last frame is never sampled.
    void GetCurrentFrameBlend(int& from, int& to, float& blend) const;
    // Starts a stopped clock and lets the fade change by fadeSpeed per second.
    void StartFade(float fadeSpeed);
    // A fade that reaches 0 stops the animation.
    void UpdateFade(float dt);
    // Fade 0, clock stopped at 0.
    void Stop();

    // The clock's length: frames are counted from 0.
    float GetLength() const { return static_cast<float>(data ? data->GetFrameCount() - 1 : -1); }
    int GetFrameCount() const { return data ? data->GetFrameCount() : 0; }

    SP<CBoneAnimationData> data;
    CStringId name;
    CAnimation animation;
    int layer;
    float weight;
    float fade;
    float fadeSpeed;
    // Kept for the game; the engine does not read them.
    CStringId tag;
    CString userData;
    bool interpolateFrames;
    // A bone-count mismatch with the skeleton is logged once.
    bool reportedBoneMismatch;
};
