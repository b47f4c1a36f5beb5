/*
 * Answers whether a piece may still gain bonus quantity. The check on an accumulator hands its
 * type, counter and tile to the check on single values, while the check for modifiers goes by the
 * accumulator's own numbers and does not look at board locks.
 */
#include "switcher/util/AddBonusQuantityHelper.h"

#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "switcher/model/component/BonusQuantityComponent.h"
#include "switcher/model/facet/BonusAccumulatorFacet.h"

AddBonusQuantityHelper::AddBonusQuantityHelper(GenericSwitcher::IBoardModel& board,
                                               GenericSwitcher::ISwitcherLevel& level)
    : board(board), level(level)
{
}

bool AddBonusQuantityHelper::ShouldIncreaseBonusQuantity(const BonusAccumulatorFacet& accumulator) const
{
    // A piece without a counter has nothing to raise, and the null test must come before the
    // counter is dereferenced.
    const SP<BonusQuantityComponent>& counter = accumulator.GetBonusQuantityComponent();
    return !counter.IsNull() &&
           ShouldIncreaseBonusQuantity(accumulator.GetTypeId(), *counter, accumulator.GetTileCoordinates());
}

bool AddBonusQuantityHelper::ShouldIncreaseBonusQuantity(unsigned int typeId, const BonusQuantityComponent& counter,
                                                         const GenericSwitcher::TileCoordinates& cell) const
{
    // The limit is strict: with a maximum of 5, a count of 4 may grow and a count of 5 may not.
    return level.HasItemTargetWithTypeId(typeId) &&
           counter.GetBonusQuantity() < counter.GetDescription()->GetMaxQuantity() &&
           !board.IsBoardObjectAtTilePositionLocked(cell.GetColumn(), cell.GetRow());
}

bool AddBonusQuantityHelper::ShouldIncreaseBonusQuantityFromBonusQuantityModifier(
    const BonusAccumulatorFacet& accumulator) const
{
    return level.HasItemTargetWithTypeId(accumulator.GetTypeId()) &&
           accumulator.GetBonusQuantity() < accumulator.GetMaxQuantity();
}
