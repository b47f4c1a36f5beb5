#pragma once
// Shows new bonus quantities on the pieces' badges, with one "plus one" sound.

#include "core/containers/CVector.h"
#include "switcher/view/playback/step/BoardPlaybackStep.h"

#include <utility>

class UpdateBonusQuantityPlaybackStep : public BoardPlaybackStep
{
public:
    // (object id, bonus quantity) pairs, copied.
    UpdateBonusQuantityPlaybackStep(GenericSwitcher::TimelineManager& timelines, IBoardView& boardView,
                                    const CVector<std::pair<unsigned int, unsigned int>>& quantities)
        : BoardPlaybackStep(timelines, boardView, true), quantities(quantities)
    {
    }
    void Start() override;

private:
    CVector<std::pair<unsigned int, unsigned int>> quantities;
};
