#include "switcher/util/AddBonusQuantityHelper.h"

#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "switcher/model/facet/BonusAccumulatorFacet.h"

AddBonusQuantityHelper::AddBonusQuantityHelper(GenericSwitcher::IBoardModel& board,
                                               GenericSwitcher::ISwitcherLevel& level)
    : board(board), level(level)
{
}

bool AddBonusQuantityHelper::ShouldIncreaseBonusQuantity(const BonusAccumulatorFacet& accumulator) const
{
    const GenericSwitcher::TileCoordinates cell = accumulator.GetTileCoordinates();
    return ShouldIncreaseBonusQuantityFromBonusQuantityModifier(accumulator) &&
           !board.IsBoardObjectAtTilePositionLocked(cell.GetColumn(), cell.GetRow());
}

bool AddBonusQuantityHelper::ShouldIncreaseBonusQuantityFromBonusQuantityModifier(
    const BonusAccumulatorFacet& accumulator) const
{
    return level.HasItemTargetWithTypeId(accumulator.GetTypeId()) &&
           accumulator.GetBonusQuantity() < accumulator.GetMaxQuantity();
}
