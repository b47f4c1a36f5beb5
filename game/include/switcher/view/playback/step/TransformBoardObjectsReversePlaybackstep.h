#pragma once
// Blocking, after the transform step: the old views that burst backwards give way to their new
// objects' views, all in one go and without animation. Ends inside Start.

#include "core/containers/CVector.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "switcher/view/playback/step/BoardPlaybackStep.h"

namespace GenericSwitcher
{
class ViewFacet;
}

class TransformBoardObjectsReversePlaybackstep : public BoardPlaybackStep
{
public:
    TransformBoardObjectsReversePlaybackstep(GenericSwitcher::TimelineManager& timelines, IBoardView& boardView,
                                             const CVector<unsigned int>& newIds,
                                             const CVector<GenericSwitcher::TileCoordinates>& tiles,
                                             const CVector<SP<GenericSwitcher::ViewFacet>>& viewFacets,
                                             const CVector<unsigned int>& oldIds);
    void Start() override;

private:
    CVector<unsigned int> newIds;
    CVector<GenericSwitcher::TileCoordinates> tiles;
    CVector<SP<GenericSwitcher::ViewFacet>> viewFacets;
    CVector<unsigned int> oldIds;
};
