#pragma once
// Blocking: the steal creature takes the stolen piece's place; it plays its steal animation
// for the stolen kind once and then idles in a loop. Ends inside Start; the animations go on
// in the creature's controller.

#include "core/strings/CStringId.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "switcher/view/playback/step/BoardPlaybackStep.h"

class IAssetManager;

namespace GenericSwitcher
{
class ViewFacet;
}

class StealPlaybackStep : public BoardPlaybackStep
{
public:
    static const CStringId IDLE;

    // An empty steal animation (a kind without a steal of its own) plays only "idle".
    StealPlaybackStep(GenericSwitcher::TimelineManager& timelines, IAssetManager& assets, IBoardView& boardView,
                      unsigned int stealId, const SP<GenericSwitcher::ViewFacet>& viewFacet,
                      const GenericSwitcher::TileCoordinates& tile, unsigned int stolenId,
                      const CStringId& stealAnimation);
    void Start() override;

    unsigned int GetStealId() const { return stealId; }
    const CStringId& GetStealAnimation() const { return stealAnimation; }

private:
    IAssetManager& assets;
    unsigned int stealId;
    SP<GenericSwitcher::ViewFacet> viewFacet;
    GenericSwitcher::TileCoordinates tile;
    unsigned int stolenId;
    CStringId stealAnimation;
};
