#pragma once
// Lets one fallen piece's view follow its path, one tween per tile at the falling speed, with
// "falling" while it falls straight and "landing" on arrival. It sends COMPLETE as soon as the
// tweens are set up, so that the following drops start at once, and DESTROY when it has landed.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "switcher/view/playback/step/BoardPlaybackStep.h"

class BoardObjectView;

class DropItemPlaybackStep : public BoardPlaybackStep
{
public:
    DropItemPlaybackStep(GenericSwitcher::TimelineManager& timelines, IBoardView& boardView, unsigned int id,
                         const GenericSwitcher::TileCoordinates& from,
                         const CVector<GenericSwitcher::TileCoordinates>& path)
        : BoardPlaybackStep(timelines, boardView, true), id(id), from(from), path(path)
    {
    }
    void Start() override;

private:
    void DropDown(const GenericSwitcher::TileCoordinates& segmentFrom, const GenericSwitcher::TileCoordinates& to,
                  BoardObjectView& view, bool isLast);
    void OnStartDropping(BoardObjectView& view, bool straight);
    void OnStopDropping(BoardObjectView& view);

    unsigned int id;
    GenericSwitcher::TileCoordinates from;
    CVector<GenericSwitcher::TileCoordinates> path;
    // Kept until the step goes.
    SP<BoardObjectView> view;
};
