#pragma once
// The base of the effects that raise crops' bonus counters: the board, the level and the rule
// that says which crops may grow.

#include "core/base/CAutoPointer.h"
#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "robotlegs/Actor.h"
#include "switcher/util/AddBonusQuantityHelper.h"

class BonusAccumulatorFacet;

namespace GenericSwitcher
{
class IBoardModel;
class ISwitcherLevel;
} // namespace GenericSwitcher

class AddBonusQuantityBaseEffect : public Robotlegs::Actor
{
public:
    explicit AddBonusQuantityBaseEffect(Robotlegs::ServiceLocator& locator);
    ~AddBonusQuantityBaseEffect() override;

    // False in a level without a board or a level description.
    virtual bool ShouldIncreaseBonusQuantity(const BonusAccumulatorFacet& accumulator) const;

protected:
    // Raises each of the crops that may grow by the amount, in order; the raised ones.
    CVector<SP<BonusAccumulatorFacet>> RaiseEach(const CVector<SP<BonusAccumulatorFacet>>& accumulators,
                                                 unsigned int amount) const;

    GenericSwitcher::IBoardModel* board;
    GenericSwitcher::ISwitcherLevel* level;
    CAutoPointer<AddBonusQuantityHelper> helper;
};
