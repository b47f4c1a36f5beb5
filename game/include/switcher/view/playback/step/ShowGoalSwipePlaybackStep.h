#pragma once
// Shows the level's goals as a banner when the level starts: 0.3 s after the step starts the
// banner slides in, holds for three seconds (less after a touch) and slides out; then the level
// is told that the goals have been shown.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/view/playback/TimelineBasedPlaybackStep.h"

class GoalSwipeView;
class ManagedSceneObject;
class SwitcherView;

namespace Flash
{
class TimerManager;
}

namespace GenericSwitcher
{
class ItemTarget;
}

namespace Robotlegs
{
class MediatorMap;
class ServiceLocator;
} // namespace Robotlegs

class ShowGoalSwipePlaybackStep : public GenericSwitcher::TimelineBasedPlaybackStep
{
public:
    static constexpr float DELAY_SECONDS = 0.3f;
    static constexpr float HOLD_SECONDS = 3.0f;

    ShowGoalSwipePlaybackStep(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap,
                              SwitcherView& view, GenericSwitcher::TimelineManager& timelines,
                              const CVector<unsigned int>& targetTypeIds,
                              const CVector<SP<GenericSwitcher::ItemTarget>>& itemTargets, bool boss);
    ~ShowGoalSwipePlaybackStep() override;

    void Start() override;
    void OnAnimationComplete();

    GoalSwipeView* GetGoalSwipeView() const { return goalSwipe.Get(); }

private:
    Robotlegs::ServiceLocator& locator;
    Robotlegs::MediatorMap& mediatorMap;
    SwitcherView& view;
    Flash::TimerManager& timerManager;
    CVector<unsigned int> targetTypeIds;
    CVector<SP<GenericSwitcher::ItemTarget>> itemTargets;
    bool boss;
    SP<GoalSwipeView> goalSwipe;
    SP<ManagedSceneObject> banner;
};
