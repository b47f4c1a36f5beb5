/*
 * Runs a banner through its slide-in track, a pause and its slide-out track, then calls the
 * callback from the builder's data. Build hands the new scene to Begin, and from there the end of
 * one stage starts the next, reported by a listener on the track's clock or by a timer. The scene
 * holds a shared pointer to itself in self from Begin until the slide-out ends or Cancel is
 * called, so it lives on even if the caller drops its pointer.
 */
#include "switcher/view/playback/SlideInScene.h"

#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "switcher/view/AnimationCompleteListener.h"
#include "wexmoorcommon/flash/Timer.h"
#include "wexmoorcommon/flash/TimerManager.h"

const CStringId SlideInScene::SLIDE_IN("SlideIn");
const CStringId SlideInScene::SLIDE_OUT("SlideOut");

const std::function<void()> SlideInSceneBuilder::DEFAULT_CALLBACK = []() {};

std::shared_ptr<SlideInScene> SlideInSceneBuilder::Build(Flash::TimerManager& timerManager,
                                                         GenericSwitcher::TimelineBasedPlaybackStep& step) const
{
    std::shared_ptr<SlideInScene> scene = std::make_shared<SlideInScene>(timerManager, step);
    // Begin calls shared_from_this, which needs a shared pointer that already owns the scene, so
    // this cannot move into the constructor.
    scene->Begin(data);
    return scene;
}

SlideInScene::SlideInScene(Flash::TimerManager& timerManager, GenericSwitcher::TimelineBasedPlaybackStep& step)
    : timerManager(timerManager), step(step), track(nullptr), animations(nullptr), holdTime(0.0f), skip(false)
{
}

SlideInScene::~SlideInScene()
{
    StopTimer(holdTimer);
    StopTimer(missingTrackTimer);
    DetachListener();
}

void SlideInScene::StopTimer(SP<Flash::Timer>& timer)
{
    if (timer)
        timer->Stop();
    timer = SP<Flash::Timer>();
}

// The clock is given a plain pointer to the listener, so the listener must be unregistered before
// it is replaced or freed. With track already null this has no effect.
void SlideInScene::DetachListener()
{
    if (track != nullptr && listener)
        track->clock.RemoveListener(listener.get());
    track = nullptr;
}

void SlideInScene::Begin(const SlideInSceneBuilder::Data& data)
{
    self = shared_from_this();
    callback = data.callback;
    banner = data.sceneObject;
    holdTime = data.holdTime;
    CSceneObject* object = banner ? banner->Get() : nullptr;
    animations = object != nullptr ? object->GetComponent<CSceneObjectAnimations>() : nullptr;
    CreateSlide(SLIDE_IN);
}

void SlideInScene::CreateSlide(const CStringId& name)
{
    DetachListener();
    const std::weak_ptr<SlideInScene> weakSelf = weak_from_this();
    listener = std::make_shared<AnimationCompleteListener>(
        [weakSelf](const CSceneObject*, const CStringId& slide)
        {
            if (std::shared_ptr<SlideInScene> scene = weakSelf.lock())
                scene->OnSlideAnimationComplete(slide);
        },
        name, nullptr);
    track = animations != nullptr ? animations->GetAnimation(name) : nullptr;
    if (track == nullptr)
    {
        // Whoever waits for the banner must not wait for ever: the slide ends at once.
        CLog::Error("SlideInScene: banner 0x%08X has no track 0x%08X; the slide ends at once",
                    banner && banner->Get() != nullptr ? banner->Get()->GetName().GetId() : 0u, name.GetId());
        // This end also comes through a timer, kept in missingTrackTimer so that Cancel and the
        // destructor can still stop it.
        missingTrackTimer = timerManager.CreateDelayedExecution(
            0.0f,
            [weakSelf, name]()
            {
                if (std::shared_ptr<SlideInScene> scene = weakSelf.lock())
                {
                    scene->missingTrackTimer = SP<Flash::Timer>();
                    scene->OnSlideAnimationComplete(name);
                }
            },
            Flash::Timer::REPEAT_NONE);
        return;
    }
    // The end is reported at the track's full length, and the listener is on the clock before Play
    // starts it.
    listener->SetTriggerTime(track->GetLength());
    track->clock.AddListener(listener.get());
    CSceneObjectAnimations::Play(banner->Get(), name, 0.0f);
}

void SlideInScene::OnSlideAnimationComplete(const CStringId& name)
{
    // Alive until this returns, whatever the callback releases.
    const std::shared_ptr<SlideInScene> keep = self;
    // An empty self means that the scene was cancelled or has already ended; a late report is
    // dropped.
    if (!keep)
        return;
    DetachListener();
    if (name == SLIDE_IN)
    {
        StartPauseAndSlideOut();
        return;
    }
    const std::function<void()> done = callback;
    // Released before the callback runs, so the scene already counts as ended there; keep still
    // holds it in memory.
    self.reset();
    done();
}

void SlideInScene::StartPauseAndSlideOut()
{
    // A touch during the slide-in does not cut that slide short, it just drops the pause: with a
    // holdTime of 2 seconds the slide-out then follows the slide-in directly.
    if (skip)
    {
        holdTimer = SP<Flash::Timer>();
        CreateSlide(SLIDE_OUT);
        return;
    }
    const std::weak_ptr<SlideInScene> weakSelf = weak_from_this();
    holdTimer = timerManager.CreateDelayedExecution(
        holdTime,
        [weakSelf]()
        {
            if (std::shared_ptr<SlideInScene> scene = weakSelf.lock())
            {
                scene->holdTimer = SP<Flash::Timer>();
                scene->CreateSlide(SLIDE_OUT);
            }
        },
        Flash::Timer::REPEAT_NONE);
}

void SlideInScene::OnScreenTouch()
{
    if (skip)
        return;
    skip = true;
    if (holdTimer)
    {
        // The timer's action empties holdTimer, so this copy keeps the timer referenced during the
        // call.
        const SP<Flash::Timer> timer = holdTimer;
        timerManager.EarlyInterrupt(timer);
    }
}

// Ends the scene without calling the callback. Releasing self comes last because it may be the
// last reference to the scene.
void SlideInScene::Cancel()
{
    StopTimer(holdTimer);
    StopTimer(missingTrackTimer);
    DetachListener();
    self.reset();
}
