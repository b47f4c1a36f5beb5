#pragma once
// The player's portrait flies from the level he left to the newly reached one; the new station
// lights up, and after a pause the map offers the new level. Touches are ignored and the bars
// hidden meanwhile.

#include "core/base/SP.h"
#include "genericswitcher/view/playback/TimelineBasedPlaybackStep.h"
#include "map/view/DelayedCalls.h"

#include <memory>

class ICoreSystems;
class IMapProgressionView;
class MapNodeProfilePictureFrameView;
class MapNodeViewController;

namespace GenericSwitcher
{
class SceneObjectInputManager;
}

namespace Robotlegs
{
class ServiceLocator;
}

class RecentLevelProgressionPlaybackStep : public GenericSwitcher::TimelineBasedPlaybackStep
{
public:
    static constexpr float FLIGHT_SECONDS = 2.35f;
    static constexpr float DELAY_AFTER_ARRIVAL_SECONDS = 2.0f;
    // In front of the stations while it flies.
    static constexpr float PORTRAIT_DEPTH = 5.0f;

    // The stations are looked up again by level id whenever they are needed, and nothing of the
    // view is touched once it is gone; an empty station completes the step at once.
    RecentLevelProgressionPlaybackStep(Robotlegs::ServiceLocator& locator,
                                       GenericSwitcher::TimelineManager& timelineManager, IMapProgressionView& view,
                                       const SP<MapNodeViewController>& fromStation,
                                       const SP<MapNodeViewController>& toStation);
    ~RecentLevelProgressionPlaybackStep() override;

    void Start() override;

private:
    void SetEffects(const SP<MapNodeViewController>& from, const SP<MapNodeViewController>& to);
    void SetPortraitMovement(const SP<MapNodeViewController>& from, const SP<MapNodeViewController>& to,
                             const SP<MapNodeProfilePictureFrameView>& portrait);
    void OnCompleteMovement(unsigned int levelId);
    void OnCompleteEffectDelay(unsigned int levelId);
    void EnableInput(bool enabled);

    SP<MapNodeViewController> Station(unsigned int levelId) const;

    IMapProgressionView& view;
    std::weak_ptr<int> viewLifetime;
    unsigned int fromLevelId;
    unsigned int toLevelId;
    Flash::IEventDispatcher* contextDispatcher;
    GenericSwitcher::SceneObjectInputManager* inputManager;
    DelayedCalls delay;
    bool inputDisabled;
    std::shared_ptr<int> lifetime;
};
