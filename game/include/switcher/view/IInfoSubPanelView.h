#pragma once
// The part of the info panel that differs between classic and boss levels: the item target
// slots, the moves left and the growth bar.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/math/CVector3f.h"

namespace GenericSwitcher
{
class ItemTarget;
}

class IInfoSubPanelView
{
public:
    virtual ~IInfoSubPanelView() {}

    // The shown growth only ever rises.
    virtual void SetGrowthRate(unsigned int growthRate) = 0;
    virtual void SetItemTargets(const CVector<SP<GenericSwitcher::ItemTarget>>& targets) = 0;
    virtual unsigned int GetNumberOfMovesLeft() const = 0;
    virtual void SetNumberOfMovesLeft(unsigned int movesLeft) = 0;
    // The counter of the item type grows by amount; the growth bar shows growthRate.
    virtual void IncreaseProgress(unsigned int itemTypeId, unsigned int amount, unsigned int growthRate) = 0;
    virtual void SetProgress(unsigned int itemTypeId, unsigned int amount) = 0;
    // The world position of the item type's picture; (0, 0, 0) for a type no slot shows.
    virtual Math::CVector3f GetPositionForItemTargetViewWithItemTypeId(unsigned int itemTypeId) const = 0;
    virtual void OnGrowthRateSet() = 0;
};
