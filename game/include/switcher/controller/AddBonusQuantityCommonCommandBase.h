#pragma once
// Crops sharing a cell with a bonus-quantity modifier grow by 2 per modifier; the raised crops
// are announced, also when none was raised. A board without modifiers announces nothing.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "robotlegs/Command.h"
#include "switcher/util/AddBonusQuantityHelper.h"

#include <optional>

namespace GenericSwitcher
{
class IBoardModel;
class ISwitcherLevel;
} // namespace GenericSwitcher

class BonusAccumulatorFacet;
class BonusQuantityModifierFacet;

class AddBonusQuantityCommonCommandBase : public Robotlegs::Command
{
public:
    static constexpr unsigned int MODIFIER_BONUS = 2;

    explicit AddBonusQuantityCommonCommandBase(Robotlegs::ServiceLocator& locator);
    ~AddBonusQuantityCommonCommandBase() override;

protected:
    void ApplyBonusAndDispatchEventIfBonusQuantityModifiersExist();
    void AddBonusQuantity(const CVector<SP<BonusQuantityModifierFacet>>& modifiers);
    void AddBonusQuantityToBonusAccumulator(const SP<BonusAccumulatorFacet>& accumulator);

    GenericSwitcher::IBoardModel* board;
    GenericSwitcher::ISwitcherLevel* level;
    // In place: the command is made for every move.
    std::optional<AddBonusQuantityHelper> helper;
    CVector<SP<BonusAccumulatorFacet>> raised;
};
