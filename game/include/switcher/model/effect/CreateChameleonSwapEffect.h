#pragma once
// A swapped chameleon raises the crops around its new cell by two, then clears them and itself
// from the board and cracks the craftables it may; the cleared crops are collected.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/effect/IItemSwapEffect.h"
#include "robotlegs/Actor.h"
#include "switcher/util/BoardObjectCreationHelper.h"

namespace GenericSwitcher
{
class IBoardModel;
class IItemTargetProgressModel;
class ISwitcherLevel;
} // namespace GenericSwitcher

class CreateChameleonSwapEffect : public Robotlegs::Actor, public GenericSwitcher::IItemSwapEffect
{
public:
    explicit CreateChameleonSwapEffect(Robotlegs::ServiceLocator& locator);

    // The board has already exchanged the two; the other piece plays no part.
    void Apply(const GenericSwitcher::SwappableFacet& chameleon, const GenericSwitcher::SwappableFacet& other) override;

    // A crop, plain or grumpy, in a cell no tile share locks.
    bool IsBoardObjectRemovableByChameleonBooster(const GenericSwitcher::BoardObjectFacet& piece);

private:
    void UpdateBonusAccumulators(const CVector<SP<GenericSwitcher::SwappableFacet>>& area,
                                 const SP<GenericSwitcher::SwappableFacet>& chameleon);
    // True when cracked.
    bool CraftBoardObject(const SP<GenericSwitcher::SwappableFacet>& piece);

    GenericSwitcher::ISwitcherLevel* level;
    GenericSwitcher::IBoardModel* board;
    GenericSwitcher::IItemTargetProgressModel* itemTargetProgress;
    BoardObjectCreationHelper creator;
};
