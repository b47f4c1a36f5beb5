#include "switcher/model/PassModel.h"

#include "genericswitcher/model/matcher/Match.h"

PassModel::PassModel() : currentPass(0), currentMoveType(GenericSwitcher::PlayerMoveEvent::SWAP) {}

void PassModel::Reset(GenericSwitcher::PlayerMoveEvent::EType moveType)
{
    currentPass = 0;
    currentMoveType = moveType;
    // A fresh vector: Clear would keep the old matches alive in its storage.
    matches = CVector<SP<GenericSwitcher::Match>>();
}
