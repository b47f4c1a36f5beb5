#pragma once
// Plays the skeletal animations of one scene object: once, after a delay, looped, sequences
// whose last entry loops, and a weighted random queue of idles between them. It reports the
// end of the last non-looping entry of a sequence as ANIMATION_COMPLETE, and keeps reporting
// it on every update while that entry stays finished (listeners that want one notice remove
// themselves or start another animation). A combined sprite-and-model object shows its model
// only while a bone animation plays.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CStringId.h"

#include <memory>

class CSceneObject;
class CSceneObjectBoneAnimation;

namespace Flash
{
class EventDispatcher;
} // namespace Flash

namespace GenericSwitcher
{
class BoneAnimationController
{
public:
    // The random draws, replaceable by tests: an int from 0 upwards and a float in [0, 1).
    static int (*randomInt)();
    static float (*randomFloat)();

    BoneAnimationController(CSceneObject* object, Flash::EventDispatcher& dispatcher);
    // Stops the delay timer.
    ~BoneAnimationController();
    BoneAnimationController(const BoneAnimationController&) = delete;
    BoneAnimationController& operator=(const BoneAnimationController&) = delete;

    bool HasAnimation(const CStringId& name) const;
    void PlayAnimationOnce(const CStringId& name);
    void PlayAnimationOnceWithDelay(const CStringId& name, float seconds);
    void PlayAnimationLoop(const CStringId& name);
    void PlayAnimationsLoopLast(const CVector<CStringId>& names);
    void PlayAnimationsRandomizeLoopLast(const CVector<CStringId>& names);
    void QueueRandomAnimations(const CVector<CStringId>& names, const CVector<float>& weights, float minDelay,
                               float maxDelay, bool keepQueue);
    // Empties the candidates only; an animation already picked still plays.
    void ClearQueuedRandomAnimations() { randomNames.Clear(); }
    void Update(float dt);

    CSceneObject* GetBoneObject() const { return boneObject; }
    CSceneObject* GetSpriteObject() const { return spriteObject; }
    bool IsWaitingForDelay() const { return delayRemaining >= 0.0f; }

private:
    struct Sequence
    {
        CVector<CStringId> names;
        CVector<bool> loops;
        CVector<bool> randomStarts;
        void Clear();
        void Add(const CStringId& name, bool loop, bool randomStart);
    };

    CSceneObjectBoneAnimation* Find(const CStringId& name) const;
    void PlayAnimation(const CStringId& name, bool loop, bool randomStart);
    void PlaySequence(const CVector<CStringId>& names, bool randomStartLast);
    void StartEntry(int entry);
    void ClearDelayedAnimation();
    void StartDelayTimer(float seconds);
    void OnDelayTimerComplete();
    // False when a listener destroyed the controller.
    bool OnAnimationComplete(const CStringId& name);
    bool Complete(const CStringId& name);
    void PlayRandomQueuedAnimation();
    void StopAll();
    // A name the object lacks is logged once per controller.
    void ReportMissing(const CStringId& name);

    CSceneObject* boneObject;
    CSceneObject* spriteObject;
    Flash::EventDispatcher& dispatcher;
    Sequence current;
    int currentIndex;
    // The delay before the delayed animation, counted down by the controller's own update, so
    // that it runs only while the object is on the screen shown; negative while none waits.
    float delayRemaining;
    Sequence delayed;
    CVector<CStringId> randomNames;
    CVector<float> randomWeights;
    float randomMinDelay;
    float randomMaxDelay;
    bool keepRandomQueue;
    CVector<CStringId> reportedMissing;
    // Expires with the controller: a completion listener may destroy it.
    std::shared_ptr<int> lifetime;
};
} // namespace GenericSwitcher
