/*
 * Plays bone animations on one object: singly, in sequence, after a delay, or picked by weight
 * from a random queue. The play calls fill the current sequence and start its first entry. Update
 * then polls that entry, and once it has stopped moves to the next one or, after the last, to a
 * random pick. A completion event goes out when the last non-looping entry has ended, and its
 * listener may destroy the controller. For a model and sprite pair, the model is shown while it
 * animates and the sprite otherwise.
 */
#include "genericswitcher/view/animation/BoneAnimationController.h"

#include "core/animation/CSceneObjectBoneAnimation.h"
#include "core/animation/CSceneObjectBoneAnimations.h"
#include "core/base/CLog.h"
#include "core/math/CRand.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/event/AnimationControllerEvent.h"
#include "genericswitcher/view/animation/AnimationController.h"

#include <algorithm>

namespace GenericSwitcher
{
namespace
{
// The game's timers advance twice a frame with the frame's time, and its delays are tuned to it.
const float DELAY_PASSES_PER_FRAME = 2.0f;

// rand() x 2^-31: below 1 for every value rand() gives.
float RandomFloatBelowOne() { return static_cast<float>(static_cast<double>(CRand::Rand()) / 2147483648.0); }
} // namespace

// Shared by all controllers; pointing these elsewhere changes every later random start, pick and
// delay.
int (*BoneAnimationController::randomInt)() = &CRand::Rand;
float (*BoneAnimationController::randomFloat)() = &RandomFloatBelowOne;

void BoneAnimationController::Sequence::Clear()
{
    names.Clear();
    loops.Clear();
    randomStarts.Clear();
}

// The three lists run in parallel: one index describes one entry, so they must grow and shrink
// together.
void BoneAnimationController::Sequence::Add(const CStringId& name, bool loop, bool randomStart)
{
    names.PushBack(name);
    loops.PushBack(loop);
    randomStarts.PushBack(randomStart);
}

BoneAnimationController::BoneAnimationController(CSceneObject* object, Flash::EventDispatcher& dispatcher)
    : boneObject(object)
    , spriteObject(nullptr)
    , dispatcher(dispatcher)
    , currentIndex(0)
    , delayRemaining(-1.0f)
    , randomMinDelay(0.0f)
    , randomMaxDelay(0.0f)
    , keepRandomQueue(false)
    , lifetime(std::make_shared<int>(0))
{
    // An object with bone animations of its own is used directly. Otherwise it must hold both a
    // model and a sprite; if either is missing, boneObject stays the object itself, and names that
    // are played get reported as missing.
    if (object == nullptr || object->GetBoneAnimations() != nullptr)
        return;
    CSceneObject* model = object->Find(AnimationController::MODEL_NAME);
    CSceneObject* sprite = object->Find(AnimationController::SPRITE_NAME);
    if (model == nullptr || sprite == nullptr)
        return;
    boneObject = model;
    spriteObject = sprite;
    model->SetVisibility(CSceneObject::VISIBILITY_INHERIT);
    sprite->SetVisibility(CSceneObject::VISIBILITY_NEVER);
}

BoneAnimationController::~BoneAnimationController() { ClearDelayedAnimation(); }

CSceneObjectBoneAnimation* BoneAnimationController::Find(const CStringId& name) const
{
    CSceneObjectBoneAnimations* animations = boneObject != nullptr ? boneObject->GetBoneAnimations() : nullptr;
    if (animations == nullptr)
        return nullptr;
    for (int i = 0; i < animations->GetAnimationCount(); ++i)
    {
        if (animations->GetAnimation(i)->name == name)
            return animations->GetAnimation(i);
    }
    return nullptr;
}

bool BoneAnimationController::HasAnimation(const CStringId& name) const { return Find(name) != nullptr; }

void BoneAnimationController::ReportMissing(const CStringId& name)
{
    // Each missing name is logged once per controller, however often it is played.
    for (const CStringId& reported : reportedMissing)
    {
        if (reported == name)
            return;
    }
    reportedMissing.PushBack(name);
    CLog::Error("AnimationController: object 0x%08X has no bone animation 0x%08X; it ends at once",
                boneObject != nullptr ? boneObject->GetName().GetId() : 0u, name.GetId());
}

void BoneAnimationController::PlayAnimation(const CStringId& name, bool loop, bool randomStart)
{
    CSceneObjectBoneAnimation* animation = Find(name);
    if (animation == nullptr)
    {
        ReportMissing(name);
        return;
    }
    // The loop settings live on the animation itself, so they are written on every play; otherwise
    // an earlier loop would carry over into a later one-shot.
    animation->animation.loopCount = loop ? -1 : 0;
    animation->animation.remainingLoops = loop ? -1 : 0;
    boneObject->GetBoneAnimations()->Play(name, 0.0f);
    // Picks a start frame: with 40 frames, a draw of 95 gives 95 % 40 = 15. The frame count check
    // also keeps the remainder from dividing by zero.
    if (randomStart && animation->GetFrameCount() > 0)
        animation->animation.time = static_cast<float>(static_cast<unsigned int>(randomInt()) %
                                                       static_cast<unsigned int>(animation->GetFrameCount()));
}

void BoneAnimationController::StopAll()
{
    if (boneObject != nullptr && boneObject->GetBoneAnimations() != nullptr)
        boneObject->GetBoneAnimations()->StopAll();
}

void BoneAnimationController::StartEntry(int entry)
{
    PlayAnimation(current.names[entry], current.loops[entry], current.randomStarts[entry]);
}

void BoneAnimationController::PlayAnimationOnce(const CStringId& name)
{
    // A delayed animation still waiting would replace this one when its time ran out.
    ClearDelayedAnimation();
    current.Clear();
    current.Add(name, false, false);
    currentIndex = 0;
    StartEntry(0);
}

void BoneAnimationController::PlayAnimationLoop(const CStringId& name)
{
    ClearDelayedAnimation();
    current.Clear();
    current.Add(name, true, false);
    currentIndex = 0;
    StartEntry(0);
}

// Only the last entry loops: of A, B and C, A and B play once and C repeats, and only C can get a
// random start. An empty list just stops whatever is playing.
void BoneAnimationController::PlaySequence(const CVector<CStringId>& names, bool randomStartLast)
{
    ClearDelayedAnimation();
    current.Clear();
    for (int i = 0; i < names.GetSize(); ++i)
    {
        const bool last = i == names.GetSize() - 1;
        current.Add(names[i], last, last && randomStartLast);
    }
    currentIndex = 0;
    StopAll();
    if (current.names.GetSize() > 0)
        StartEntry(0);
}

void BoneAnimationController::PlayAnimationsLoopLast(const CVector<CStringId>& names) { PlaySequence(names, false); }

void BoneAnimationController::PlayAnimationsRandomizeLoopLast(const CVector<CStringId>& names)
{
    PlaySequence(names, true);
}

// The current animation keeps playing until the delay runs out and is then replaced. A second call
// during the wait replaces the first.
void BoneAnimationController::PlayAnimationOnceWithDelay(const CStringId& name, float seconds)
{
    ClearDelayedAnimation();
    delayed.Add(name, false, false);
    StartDelayTimer(seconds);
}

void BoneAnimationController::ClearDelayedAnimation()
{
    delayed.Clear();
    delayRemaining = -1.0f;
}

// Clamped so that a negative argument is not mistaken for the -1 with which ClearDelayedAnimation
// marks that no delay is running.
void BoneAnimationController::StartDelayTimer(float seconds) { delayRemaining = std::max(seconds, 0.0f); }

void BoneAnimationController::OnDelayTimerComplete()
{
    currentIndex = 0;
    // Copied before ClearDelayedAnimation empties the delayed lists.
    current.names = delayed.names;
    current.loops = delayed.loops;
    current.randomStarts = delayed.randomStarts;
    ClearDelayedAnimation();
    StopAll();
    if (current.names.GetSize() > 0)
        StartEntry(0);
}

// Replaces the whole random queue. A pick is made at once only when nothing is current or delayed;
// otherwise it waits for the current sequence to end. A finished sequence stays in current, so in
// that case the next Update makes the pick.
void BoneAnimationController::QueueRandomAnimations(const CVector<CStringId>& names, const CVector<float>& weights,
                                                    float minDelay, float maxDelay, bool keepQueue)
{
    randomNames = names;
    randomWeights = weights;
    randomMinDelay = minDelay;
    randomMaxDelay = maxDelay;
    keepRandomQueue = keepQueue;
    if (current.names.GetSize() == 0 && delayed.names.GetSize() == 0)
        PlayRandomQueuedAnimation();
}

void BoneAnimationController::PlayRandomQueuedAnimation()
{
    const int count = randomNames.GetSize();
    if (count == 0)
        return;
    // Weighted pick: weights 1 and 3 sum to 4, a draw of 0.5 gives the threshold 2, and the
    // running totals 1 and 4 select the second name. A name without a weight counts as 0.
    float sum = 0.0f;
    for (int i = 0; i < count; ++i)
        sum += i < randomWeights.GetSize() ? randomWeights[i] : 0.0f;
    const float threshold = sum * randomFloat();
    // Falls back to the last name if no running total reaches the threshold.
    int chosen = count - 1;
    float total = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        total += i < randomWeights.GetSize() ? randomWeights[i] : 0.0f;
        if (total >= threshold)
        {
            chosen = i;
            break;
        }
    }
    const CStringId name = randomNames[chosen];
    // Spread evenly between the limits: 2 and 6 with a draw of 0.25 give 3.
    const float delay = randomMinDelay + randomFloat() * (randomMaxDelay - randomMinDelay);
    // One kept name without a delay becomes a true loop, which has no non-looping entry and so
    // sends no completion events.
    if (keepRandomQueue && delay == 0.0f && count == 1)
        PlayAnimationLoop(name);
    else
        PlayAnimationOnceWithDelay(name, delay);
    // A queue that is not kept yields a single pick.
    if (!keepRandomQueue)
        randomNames.Clear();
}

void BoneAnimationController::Update(float dt)
{
    // First, so that an animation its delay starts shows in this frame. Delays count as the
    // game's timers do, which advance twice a frame; starting an entry tells nobody.
    if (IsWaitingForDelay())
    {
        // With a dt of 0.05 each frame takes off 0.1, so a delay of 1 is over after about ten
        // frames, or half a second of frame time.
        delayRemaining -= DELAY_PASSES_PER_FRAME * dt;
        if (delayRemaining <= 0.0f)
            OnDelayTimerComplete();
    }
    if (current.names.GetSize() > 0 && currentIndex < current.names.GetSize())
    {
        // A copy, because a listener called below may replace the current sequence.
        const CStringId name = current.names[currentIndex];
        CSceneObjectBoneAnimation* animation = Find(name);
        // An entry the object lacks ends at once, so nothing waits on it for ever; a looping
        // one is waited on by nobody.
        const bool ended = animation != nullptr ? animation->animation.state == CAnimation::STATE_STOPPED
                                                : !current.loops[currentIndex];
        // False means a listener destroyed the controller, so no member may be touched after it,
        // the visibility code below included.
        if (ended && !OnAnimationComplete(name))
            return;
    }
    if (spriteObject != nullptr && boneObject->GetBoneAnimations() != nullptr)
    {
        // Done last, so that an animation started earlier in this update already counts and the
        // sprite does not flash up between two entries.
        const bool animating = boneObject->GetBoneAnimations()->IsAnimating();
        boneObject->SetVisibility(animating ? CSceneObject::VISIBILITY_INHERIT : CSceneObject::VISIBILITY_NEVER);
        spriteObject->SetVisibility(animating ? CSceneObject::VISIBILITY_NEVER : CSceneObject::VISIBILITY_INHERIT);
    }
}

bool BoneAnimationController::OnAnimationComplete(const CStringId& name)
{
    // For two one-shots followed by a loop this is index 1: the event goes out when the second
    // entry ends, just before the loop starts. With loops only it stays -1 and no event is sent.
    int lastNonLooping = -1;
    for (int i = 0; i < current.loops.GetSize(); ++i)
    {
        if (!current.loops[i])
            lastNonLooping = i;
    }
    if (currentIndex == lastNonLooping && !Complete(name))
        return false;
    // A finished last entry is seen as ended again on later frames; the check for a waiting delay
    // keeps those frames from drawing a new pick while the previous one is still due.
    if (currentIndex < current.names.GetSize() - 1)
    {
        ++currentIndex;
        StartEntry(currentIndex);
    }
    else if (randomNames.GetSize() > 0 && !IsWaitingForDelay())
        PlayRandomQueuedAnimation();
    return true;
}

bool BoneAnimationController::Complete(const CStringId& name)
{
    if (!dispatcher.HasEventListener(AnimationControllerEvent::ANIMATION_COMPLETE))
        return true;
    // With a model and sprite pair, boneObject is the model, so listeners are given its parent
    // instead.
    CSceneObject* object = spriteObject != nullptr ? boneObject->GetParent() : boneObject;
    // Held locally because the lifetime member itself is gone if the listener destroys the
    // controller.
    const std::weak_ptr<int> alive = lifetime;
    dispatcher.DispatchEvent(AnimationControllerEvent(AnimationControllerEvent::ANIMATION_COMPLETE, object, name));
    return !alive.expired();
}
} // namespace GenericSwitcher
