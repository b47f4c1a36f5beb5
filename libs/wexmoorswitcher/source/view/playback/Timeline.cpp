#include "genericswitcher/view/playback/Timeline.h"

#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/platform/CTimer.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/view/playback/ITweenTransformationAnimation.h"

namespace GenericSwitcher
{
namespace
{
// The clock state of a track that waits for its tween's delay: time does not advance.
const int STATE_PAUSED = 1;
} // namespace

Timeline::Timeline(CSceneObject& sceneObject, const CStringId& animationName)
    : sceneObject(&sceneObject), track(nullptr), finished(false), delayLeft(0.0f), animationName(animationName)
{
}

Timeline::Timeline(const SP<ManagedSceneObject>& managedObject, const CStringId& animationName)
    : sceneObject(managedObject->Get())
    , managedObject(managedObject)
    , track(nullptr)
    , finished(false)
    , delayLeft(0.0f)
    , animationName(animationName)
{
}

Timeline::~Timeline() {}

void Timeline::Append(const SP<ITweenTransformationAnimation>& tween)
{
    if (tween.IsNull())
        return;
    queue.PushBack(tween);
    // A timeline that ran empty but is still in its manager (a callback of the same update)
    // starts again too; otherwise the tween would wait in a timeline about to be dropped.
    if (current.IsNull())
    {
        finished = false;
        Play();
    }
}

CSceneObjectAnimation* Timeline::GetExistingAnimationObject()
{
    CSceneObjectAnimations* animations = sceneObject->GetComponent<CSceneObjectAnimations>();
    if (animations == nullptr)
        return nullptr;
    // The new tween starts from where the object is now.
    animations->GetBaseTransformation().translation = sceneObject->GetTransformation().translation;
    animations->GetBaseTransformation().changed = true;
    sceneObject->GetTransformation().changed = true;
    return animations->GetAnimation(animationName);
}

void Timeline::Play()
{
    if (queue.GetSize() == 0)
        return;
    const SP<ITweenTransformationAnimation> first = queue[0];
    CSceneObjectAnimation* existing = GetExistingAnimationObject();
    ITweenTransformationAnimation* animation = nullptr;
    if (existing != nullptr)
    {
        animation = dynamic_cast<ITweenTransformationAnimation*>(existing->animation);
        if (animation != nullptr)
            animation->ReInitialize(*first);
        else
        {
            // A track of that name that is no tween (a scene file's) is taken over.
            animation = first->Clone();
            existing->SetTransformationAnimation(animation);
        }
        track = existing;
    }
    else
    {
        animation = first->Clone();
        track = CSceneObjectAnimations::AddAnimation(sceneObject, animationName, animation);
    }
    // The track lives as long as its object and only poses it; the callbacks stay with the
    // timeline, which the level lets go of before its screen. A callback kept on the track would
    // hold what it captured (often the view that owns this very object) for as long as the object
    // lives: the two would keep each other until the asset manager itself went.
    animation->DropCallbacks();
    current = first;
    current->OnStart();
    // The start callback may have run anything; the track and tween are taken as they are now.
    track->clock.loopCount = 0;
    track->clock.remainingLoops = 0;
    delayLeft = current->GetDelay();
    track->clock.state = CAnimation::STATE_STOPPED;
    track->Start();
    if (delayLeft > 0.0f && track->clock.state == CAnimation::STATE_PLAYING)
        track->clock.state = STATE_PAUSED;
}

void Timeline::Update(const CTimer& timer)
{
    const float dt = timer.GetFrameTime();
    if (sceneObject->GetParent() == nullptr && track != nullptr)
        track->Stop();
    if (delayLeft > 0.0f)
    {
        delayLeft -= dt;
        if (delayLeft <= 0.0f && track != nullptr && track->clock.state == STATE_PAUSED)
            track->clock.state = CAnimation::STATE_PLAYING;
    }
    if (track != nullptr && track->clock.state == CAnimation::STATE_PLAYING)
    {
        if (current)
            current->OnUpdate(timer);
        return;
    }
    if (delayLeft > 0.0f || track == nullptr || current.IsNull())
        return;
    HandleStoppedAnimation();
}

void Timeline::CompleteAll()
{
    // Callbacks may append to this timeline; a chain that never stops is cut off.
    const int MAX_COMPLETIONS = 10000;
    for (int i = 0; i < MAX_COMPLETIONS && queue.GetSize() > 0; ++i)
    {
        const SP<ITweenTransformationAnimation> done = queue[0];
        if (current.Get() != done.Get())
            done->OnStart();
        // The pose at the tween's end, on the object and on its track, which goes on applying
        // its tween's pose after it has stopped.
        const float end = done->GetLength() > 0.0f ? done->GetLength() : 0.0f;
        done->ApplyTransformation(sceneObject->GetTransformation(), 1.0f, end);
        if (CSceneObjectAnimations* animations = sceneObject->GetComponent<CSceneObjectAnimations>())
        {
            animations->GetBaseTransformation().translation = sceneObject->GetTransformation().translation;
            animations->GetBaseTransformation().scale = sceneObject->GetTransformation().scale;
            animations->GetBaseTransformation().changed = true;
        }
        if (track != nullptr)
        {
            if (ITweenTransformationAnimation* held = dynamic_cast<ITweenTransformationAnimation*>(track->animation))
            {
                held->ReInitialize(*done);
                held->DropCallbacks();
            }
            track->clock.time = end;
            track->clock.state = CAnimation::STATE_STOPPED;
        }
        delayLeft = 0.0f;
        current = done;
        done->OnComplete();
        queue.RemoveElement(0);
        queue.GetData()[queue.GetSize()] = SP<ITweenTransformationAnimation>();
        current = SP<ITweenTransformationAnimation>();
    }
    queue.Clear();
    finished = true;
}

void Timeline::HandleStoppedAnimation()
{
    // Held while its callback runs: the callback may append to this timeline.
    const SP<ITweenTransformationAnimation> done = queue[0];
    done->OnComplete();
    queue.RemoveElement(0);
    queue.GetData()[queue.GetSize()] = SP<ITweenTransformationAnimation>();
    current = SP<ITweenTransformationAnimation>();
    if (queue.GetSize() > 0)
        Play();
    else
        finished = true;
}
} // namespace GenericSwitcher
