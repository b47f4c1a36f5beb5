#pragma once
// The shovel cracks an egg: when the tapping ends the egg gives way to the object inside it,
// which plays "cracking".

#include "switcher/view/playback/step/ShovelBoosterBasePlaybackStep.h"

namespace GenericSwitcher
{
class ViewFacet;
}

class ShovelBoosterCrackEggPlaybackStep : public ShovelBoosterBasePlaybackStep
{
public:
    ShovelBoosterCrackEggPlaybackStep(GenericSwitcher::TimelineManager& timelines, BoardView& boardView,
                                      IAssetManager& assets, const GenericSwitcher::TileCoordinates& tile,
                                      unsigned int newId, const SP<GenericSwitcher::ViewFacet>& newViewFacet,
                                      unsigned int eggId);

protected:
    void OnShovelAnimationComplete() override;

private:
    unsigned int newId;
    SP<GenericSwitcher::ViewFacet> newViewFacet;
};
