#pragma once
// Gives objects born in place their views at their tiles at once.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "switcher/view/playback/step/BoardPlaybackStep.h"

namespace GenericSwitcher
{
class ViewFacet;
}

class CreateBoardObjectsInPositionPlaybackStep : public BoardPlaybackStep
{
public:
    // Three lists of one entry per object, copied: the step may start after the event is gone.
    CreateBoardObjectsInPositionPlaybackStep(GenericSwitcher::TimelineManager& timelines, IBoardView& boardView,
                                             const CVector<unsigned int>& ids,
                                             const CVector<GenericSwitcher::TileCoordinates>& tiles,
                                             const CVector<SP<GenericSwitcher::ViewFacet>>& viewFacets)
        : BoardPlaybackStep(timelines, boardView, true), ids(ids), tiles(tiles), viewFacets(viewFacets)
    {
    }
    void Start() override;

private:
    CVector<unsigned int> ids;
    CVector<GenericSwitcher::TileCoordinates> tiles;
    CVector<SP<GenericSwitcher::ViewFacet>> viewFacets;
};
