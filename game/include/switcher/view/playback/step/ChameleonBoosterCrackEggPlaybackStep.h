#pragma once
// Not blocking: an egg the chameleon reached gives way to the object inside it, which plays
// "cracking" with the egg's crack sound. Ends inside Start.

#include "genericswitcher/entity/TileCoordinates.h"
#include "switcher/view/playback/step/BoardPlaybackStep.h"

namespace GenericSwitcher
{
class ViewFacet;
}

class ChameleonBoosterCrackEggPlaybackStep : public BoardPlaybackStep
{
public:
    ChameleonBoosterCrackEggPlaybackStep(GenericSwitcher::TimelineManager& timelines, IBoardView& boardView,
                                         const GenericSwitcher::TileCoordinates& tile,
                                         const SP<GenericSwitcher::ViewFacet>& newViewFacet, unsigned int newId,
                                         const SP<GenericSwitcher::ViewFacet>& eggViewFacet, unsigned int eggId);
    void Start() override;

private:
    GenericSwitcher::TileCoordinates tile;
    SP<GenericSwitcher::ViewFacet> newViewFacet;
    unsigned int newId;
    SP<GenericSwitcher::ViewFacet> eggViewFacet;
    unsigned int eggId;
};
