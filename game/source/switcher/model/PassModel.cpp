#include "switcher/model/PassModel.h"

#include "genericswitcher/model/matcher/Match.h"

PassModel::PassModel() : currentPass(0), currentMoveType(GenericSwitcher::PlayerMoveEvent::SWAP) {}

void PassModel::Reset(GenericSwitcher::PlayerMoveEvent::EType moveType)
{
    currentPass = 0;
    currentMoveType = moveType;
    // Clear alone would keep the old matches alive in its storage; the storage itself is kept for
    // the next move.
    for (SP<GenericSwitcher::Match>& match : matches)
        match = SP<GenericSwitcher::Match>();
    matches.Clear();
}
