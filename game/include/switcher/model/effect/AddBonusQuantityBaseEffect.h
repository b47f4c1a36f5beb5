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
    // Crops as the entities their board objects hold, in order; an effect reaches at most the
    // cells of the board, 8 by 8, so the list stays on the stack.
    typedef CStaticVector<const SP<GenericSwitcher::Entity>*, 64> CropEntities;

    // Appends the crops' facets in the crops' order: those the level's facet manager holds,
    // else new ones. The list grows once, by as many as there are crops.
    void AccumulatorsOf(const CropEntities& crops, CVector<SP<BonusAccumulatorFacet>>& accumulators) const;
    // Raises each of the crops that may grow by the amount, in order, as RaiseEachKeepingRaised
    // does on their facets; the raised ones are appended to raised when it is given, so that a
    // level without a listener for them lists nothing.
    void RaiseCrops(const CropEntities& crops, unsigned int amount, CVector<SP<BonusAccumulatorFacet>>* raised) const;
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
