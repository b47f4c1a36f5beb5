#pragma once
// Gives a piece spawned to refill the board its view some tiles above its tile and lets it fall
// there at the falling speed. Not blocking: a refill's pieces fall together.

#include "core/base/SP.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "switcher/view/playback/step/BoardPlaybackStep.h"

class BoardObjectView;

namespace GenericSwitcher
{
class ViewFacet;
}

class CreateItemOutOfPositionPlaybackStep : public BoardPlaybackStep
{
public:
    // height: how many tile heights above its tile the piece starts.
    CreateItemOutOfPositionPlaybackStep(GenericSwitcher::TimelineManager& timelines, IBoardView& boardView,
                                        unsigned int id, const GenericSwitcher::TileCoordinates& tile,
                                        const SP<GenericSwitcher::ViewFacet>& viewFacet, int height)
        : BoardPlaybackStep(timelines, boardView, false), id(id), tile(tile), viewFacet(viewFacet), height(height)
    {
    }
    void Start() override;

private:
    void OnStartDropping(BoardObjectView& view);
    void OnStopDropping(BoardObjectView& view);

    unsigned int id;
    GenericSwitcher::TileCoordinates tile;
    SP<GenericSwitcher::ViewFacet> viewFacet;
    int height;
    SP<BoardObjectView> view;
};
