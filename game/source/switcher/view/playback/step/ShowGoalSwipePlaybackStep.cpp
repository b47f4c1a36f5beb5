/*
 * Shows the level's goals on a banner that slides in, holds and goes away again. Start creates the
 * banner and its GoalSwipeView and keeps them hidden for a delay, after which a slide-in scene
 * drives the banner. When that scene calls back, the swipe is taken from the view,
 * GoalSwipeFinishedEvent is dispatched, and the step ends.
 */
#include "switcher/view/playback/step/ShowGoalSwipePlaybackStep.h"

#include "app/IAssetManager.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/EmptyManagedSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/event/GoalSwipeFinishedEvent.h"
#include "switcher/view/GoalSwipeView.h"
#include "switcher/view/SwitcherView.h"
#include "switcher/view/playback/SlideInScene.h"
#include "switcher/view/playback/SlideInSceneBuilder.h"
#include "wexmoorcommon/flash/TimerManager.h"

namespace
{
// Falls back to the shared manager when the locator has none, so the step's timerManager reference
// can be bound in either case.
Flash::TimerManager& TimersOf(Robotlegs::ServiceLocator& locator)
{
    Flash::TimerManager* timers = locator.Resolve<Flash::TimerManager>();
    return timers != nullptr ? *timers : Flash::TimerManager::Get();
}
} // namespace

ShowGoalSwipePlaybackStep::ShowGoalSwipePlaybackStep(Robotlegs::ServiceLocator& locator,
                                                     Robotlegs::MediatorMap& mediatorMap, SwitcherView& view,
                                                     GenericSwitcher::TimelineManager& timelines,
                                                     const CVector<unsigned int>& targetTypeIds,
                                                     const CVector<SP<GenericSwitcher::ItemTarget>>& itemTargets,
                                                     bool boss)
    : TimelineBasedPlaybackStep(timelines, true)
    , locator(locator)
    , mediatorMap(mediatorMap)
    , view(view)
    , timerManager(TimersOf(locator))
    , targetTypeIds(targetTypeIds)
    , itemTargets(itemTargets)
    , boss(boss)
{
}

// Covers a step that is destroyed before OnAnimationComplete has run, when the swipe would
// otherwise stay on its parent.
ShowGoalSwipePlaybackStep::~ShowGoalSwipePlaybackStep()
{
    if (goalSwipe && goalSwipe->GetSceneObject() != nullptr)
        goalSwipe->GetSceneObject()->RemoveFromParent();
}

void ShowGoalSwipePlaybackStep::Start()
{
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    if (assets != nullptr)
        banner = assets->CreateSceneObject(GoalSwipeView::SCENE);
    // An empty object stands in for a missing scene. The view, the visibility calls and the
    // slide-in all work on banner, so the sequence still runs to its callback and the level is not
    // held up.
    if (!banner || banner->Get() == nullptr)
        banner = SP<ManagedSceneObject>(new EmptyManagedSceneObject());
    goalSwipe = SP<GoalSwipeView>(new GoalSwipeView(locator, banner, mediatorMap, targetTypeIds, itemTargets, boss));
    view.AddChild(*goalSwipe);
    // The swipe is already a child of the view during the delay, so it is hidden until the
    // slide-in is about to begin.
    banner->Get()->SetVisibility(CSceneObject::VISIBILITY_NEVER);
    CreateDelayedExecution(DELAY_SECONDS,
                           [this]()
                           {
                               banner->Get()->SetVisibility(CSceneObject::VISIBILITY_ALWAYS);
                               SlideInSceneBuilder builder;
                               builder.SetSceneObject(banner);
                               builder.data.holdTime = HOLD_SECONDS;
                               builder.data.callback = [this]() { OnAnimationComplete(); };
                               view.AddSlideInScene(builder.Build(timerManager, *this));
                           });
}

// The view is given an empty slide-in scene and loses the swipe before any event goes out, so
// handlers no longer find the swipe among its children. COMPLETE_AND_DESTROY comes last, because
// it may end the life of this step.
void ShowGoalSwipePlaybackStep::OnAnimationComplete()
{
    view.AddSlideInScene(std::shared_ptr<SlideInScene>());
    view.RemoveChild(*goalSwipe);
    // The level uses the boosters chosen for it once the goals have been shown.
    DispatchEvent(GoalSwipeFinishedEvent(GoalSwipeFinishedEvent::FINISHED));
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
