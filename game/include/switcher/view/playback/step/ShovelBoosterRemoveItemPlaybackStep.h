#pragma once
// The shovel digs out an item: when the tapping ends an item of a level target flies to its
// counter (leaving after 0.2 s, flying 0.6 s) and the step ends on its arrival; any other
// swells to 1.2 and vanishes in 0.3 s. The item's own "shovel" (or "idle") is due 3 s after the
// start.

#include "core/strings/CStringId.h"
#include "switcher/view/playback/ItemTargetFlight.h"
#include "switcher/view/playback/step/ShovelBoosterBasePlaybackStep.h"

namespace GenericSwitcher
{
class ViewFacet;
}

class ShovelBoosterRemoveItemPlaybackStep : public ShovelBoosterBasePlaybackStep
{
public:
    static constexpr float ITEM_ANIMATION_DELAY = 3.0f;
    static constexpr float SOUND_DELAY = 1.35f;
    static constexpr float FLIGHT_DELAY = 0.2f;
    static constexpr float FLIGHT_SECONDS = 0.6f;
    static constexpr float POP_SECONDS = 0.3f;
    static constexpr float POP_PULSE = 1.2f;

    // collected: the item counts for a target of the level; its flight gets the view facet, the
    // fly animation, the amount and the growth rate.
    ShovelBoosterRemoveItemPlaybackStep(GenericSwitcher::TimelineManager& timelines, BoardView& boardView,
                                        IAssetManager& assets, const GenericSwitcher::TileCoordinates& tile,
                                        unsigned int id, const SP<GenericSwitcher::ViewFacet>& viewFacet,
                                        const CStringId& flyAnimationName, unsigned int typeId, bool collected,
                                        unsigned int amount, unsigned int growthRate,
                                        const ItemTargetFlightStarter& flights);
    ~ShovelBoosterRemoveItemPlaybackStep() override;
    void Start() override;

protected:
    void OnShovelAnimationComplete() override;

private:
    void Complete();

    SP<GenericSwitcher::ViewFacet> viewFacet;
    CStringId flyAnimationName;
    unsigned int typeId;
    bool collected;
    unsigned int amount;
    unsigned int growthRate;
    ItemTargetFlightStarter flights;
    bool completed;
    std::shared_ptr<int> alive;
};
