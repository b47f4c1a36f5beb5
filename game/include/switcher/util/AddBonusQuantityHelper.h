#pragma once
// Whether a crop's bonus may grow: its kind is an item target of the level and its counter is
// below the maximum; matches also need its cell unlocked, bonus-quantity modifiers do not.

#include "genericswitcher/entity/TileCoordinates.h"

namespace GenericSwitcher
{
class IBoardModel;
class ISwitcherLevel;
} // namespace GenericSwitcher

class BonusAccumulatorFacet;
class BonusQuantityComponent;

class AddBonusQuantityHelper
{
public:
    // Both borrowed.
    AddBonusQuantityHelper(GenericSwitcher::IBoardModel& board, GenericSwitcher::ISwitcherLevel& level);

    bool ShouldIncreaseBonusQuantity(const BonusAccumulatorFacet& accumulator) const;
    // The same for a crop of this kind with this counter on this cell, asked without a facet.
    bool ShouldIncreaseBonusQuantity(unsigned int typeId, const BonusQuantityComponent& counter,
                                     const GenericSwitcher::TileCoordinates& cell) const;
    bool ShouldIncreaseBonusQuantityFromBonusQuantityModifier(const BonusAccumulatorFacet& accumulator) const;

private:
    GenericSwitcher::IBoardModel& board;
    GenericSwitcher::ISwitcherLevel& level;
};
