#pragma once
// Whether a crop's bonus may grow: its kind is an item target of the level and its counter is
// below the maximum; matches also need its cell unlocked, bonus-quantity modifiers do not.

namespace GenericSwitcher
{
class IBoardModel;
class ISwitcherLevel;
} // namespace GenericSwitcher

class BonusAccumulatorFacet;

class AddBonusQuantityHelper
{
public:
    // Both borrowed.
    AddBonusQuantityHelper(GenericSwitcher::IBoardModel& board, GenericSwitcher::ISwitcherLevel& level);

    bool ShouldIncreaseBonusQuantity(const BonusAccumulatorFacet& accumulator) const;
    bool ShouldIncreaseBonusQuantityFromBonusQuantityModifier(const BonusAccumulatorFacet& accumulator) const;

private:
    GenericSwitcher::IBoardModel& board;
    GenericSwitcher::ISwitcherLevel& level;
};
