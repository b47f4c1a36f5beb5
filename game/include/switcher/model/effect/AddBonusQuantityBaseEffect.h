#pragma once
// The base of the effects that raise crops' bonus counters: the board, the level and the rule
// that says which crops may grow.

#include "core/base/SP.h"
#include "core/containers/CStaticVector.h"
#include "core/containers/CVector.h"
#include "robotlegs/Actor.h"
#include "switcher/util/AddBonusQuantityHelper.h"

#include <optional>

class BonusAccumulatorFacet;

namespace GenericSwitcher
{
class Entity;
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
    // Crops as the entities their board objects hold, in order; an effect reaches a few dozen
    // cells at most, so the list stays on the stack.
    typedef CStaticVector<const SP<GenericSwitcher::Entity>*, 96> CropEntities;

    // The crops' facets in the crops' order: those the level's facet manager holds, found in
    // one walk over its list instead of one walk per crop, else new ones.
    CVector<SP<BonusAccumulatorFacet>> AccumulatorsOf(const CropEntities& crops) const;
    // Raises each of the crops that may grow by the amount, in order; the raised ones.
    CVector<SP<BonusAccumulatorFacet>> RaiseEach(const CVector<SP<BonusAccumulatorFacet>>& accumulators,
                                                 unsigned int amount) const;
    // The same on a list of the caller's, which keeps only the raised ones.
    void RaiseEachKeepingRaised(CVector<SP<BonusAccumulatorFacet>>& accumulators, unsigned int amount) const;

    GenericSwitcher::IBoardModel* board;
    GenericSwitcher::ISwitcherLevel* level;
    // Held in place: an effect is made for every match.
    std::optional<AddBonusQuantityHelper> helper;
};
