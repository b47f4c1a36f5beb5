#pragma once
// The boosters' effects on the board as playback steps: the tractor's row, the hunter's and the
// five-match's sweep of one kind, the shovel's dig; each collected piece flies to its counter with
// the growth the bar shows after it. The level screen's mediator hands the events over and queues
// the steps in its own order.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "switcher/view/playback/ItemTargetFlight.h"

#include <functional>

class FlyToAndUpdateItemTargetHelper;
struct RemoveAllItemsWithSameIdBoosterPlaybackStepBoardObjectData;
class GrowthRateModel;
class IAssetManager;
class ICoreSystems;
class IHeroModeModel;
class SwitcherView;

namespace Flash
{
class Event;
class TimerManager;
} // namespace Flash

namespace Robotlegs
{
class ServiceLocator;
}

namespace GenericSwitcher
{
class BoardObjectFacet;
class IBoardModel;
class IItemTargetProgressModel;
class PlaybackStep;
class TimelineManager;
} // namespace GenericSwitcher

class BoosterEffectPlayback
{
public:
    using Queue = std::function<void(GenericSwitcher::PlaybackStep*)>;

    BoosterEffectPlayback(Robotlegs::ServiceLocator& locator, const Queue& queue);
    ~BoosterEffectPlayback();
    BoosterEffectPlayback(const BoosterEffectPlayback&) = delete;
    BoosterEffectPlayback& operator=(const BoosterEffectPlayback&) = delete;

    void SetView(SwitcherView* view) { switcherView = view; }

    void OnHorizontalRemoveItemBoosterEffect(const Flash::Event& event);
    void OnRemoveAllItemsWithSameIdBoosterEffect(const Flash::Event& event);
    void OnRemoveAllItemsWithSameIdMatchEffect(const Flash::Event& event);
    void OnShovelBoosterEffect(const Flash::Event& event);

    // The growth the bar showed before the pieces that count towards a target.
    float CalculateStartGrowthRateForPlayback(const CVector<SP<GenericSwitcher::BoardObjectFacet>>& pieces) const;
    bool CountsForTarget(const SP<GenericSwitcher::BoardObjectFacet>& piece) const;
    // The bone animation a collected piece's flying copy plays; empty when its kind names none.
    static CString FlyAnimationName(const SP<GenericSwitcher::BoardObjectFacet>& piece);
    // A piece's item value, 1 for a piece without one.
    static unsigned int ItemValueOf(const SP<GenericSwitcher::BoardObjectFacet>& piece);

private:
    // Starts a collected piece's flight to its counter for a board step; the helper lives until
    // a later flight finds it landed, or until this goes.
    ItemTargetFlightStarter FlightStarter();
    // One record per piece of a remove-all effect; truncateSteps: each piece's growth step is
    // cut to a whole number, as the booster shows it.
    CVector<RemoveAllItemsWithSameIdBoosterPlaybackStepBoardObjectData>
    RemoveAllRecords(const CVector<SP<GenericSwitcher::BoardObjectFacet>>& pieces, bool truncateSteps) const;

    Queue queue;
    SwitcherView* switcherView;
    GenericSwitcher::TimelineManager* timelines;
    Flash::TimerManager& timers;
    IAssetManager* assetManager;
    ICoreSystems* coreSystems;
    GrowthRateModel* growthRate;
    GenericSwitcher::IItemTargetProgressModel* itemTargetProgress;
    GenericSwitcher::IBoardModel* boardModel;
    IHeroModeModel* heroMode;
    unsigned int numberOfRows;
    CVector<SP<FlyToAndUpdateItemTargetHelper>> flights;
};
