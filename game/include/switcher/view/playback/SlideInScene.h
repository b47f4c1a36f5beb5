#pragma once
// A banner that sweeps across the level screen: it plays its "SlideIn" track, holds for a
// time, plays "SlideOut" and calls back the step that made it. A touch on the screen shortens
// the hold (or skips it when the banner is still sliding in). The scene keeps itself alive
// while it runs; its owner cancels it when the level goes.

#include "core/base/SP.h"
#include "core/strings/CStringId.h"
#include "switcher/view/playback/SlideInSceneBuilder.h"

#include <functional>
#include <memory>

class AnimationCompleteListener;
class CSceneObject;
class CSceneObjectAnimation;
class CSceneObjectAnimations;
class ManagedSceneObject;

namespace Flash
{
class Timer;
class TimerManager;
} // namespace Flash

class SlideInScene : public std::enable_shared_from_this<SlideInScene>
{
public:
    static const CStringId SLIDE_IN;
    static const CStringId SLIDE_OUT;

    SlideInScene(Flash::TimerManager& timerManager, GenericSwitcher::TimelineBasedPlaybackStep& step);
    ~SlideInScene();
    SlideInScene(const SlideInScene&) = delete;
    SlideInScene& operator=(const SlideInScene&) = delete;

    // Held by a shared pointer before it begins.
    void Begin(const SlideInSceneBuilder::Data& data);
    void OnScreenTouch();
    // Stops everything the scene waits for, without the callback, and lets it go.
    void Cancel();

    bool IsRunning() const { return self != nullptr; }

private:
    void CreateSlide(const CStringId& name);
    void OnSlideAnimationComplete(const CStringId& name);
    void StartPauseAndSlideOut();
    void DetachListener();
    static void StopTimer(SP<Flash::Timer>& timer);

    Flash::TimerManager& timerManager;
    GenericSwitcher::TimelineBasedPlaybackStep& step;
    std::function<void()> callback;
    SP<ManagedSceneObject> banner;
    std::shared_ptr<SlideInScene> self;
    std::shared_ptr<AnimationCompleteListener> listener;
    CSceneObjectAnimation* track;
    CSceneObjectAnimations* animations;
    float holdTime;
    SP<Flash::Timer> holdTimer;
    // Ends a slide the banner has no track for, at the next timer update.
    SP<Flash::Timer> missingTrackTimer;
    bool skip;
};
