/*
 * Raises the bonus quantity of crops on behalf of the effects derived from it. A helper built from
 * the board and the level decides whether a crop may grow; without it nothing is raised.
 * RaiseCrops works on entities and looks up a facet only for a crop it has to hand out, while
 * RaiseEach and RaiseEachKeepingRaised work on accumulator facets. AccumulatorsOf leads from
 * entities to facets.
 */
#include "switcher/model/effect/AddBonusQuantityBaseEffect.h"

#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/component/TileCoordinatesComponent.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/model/component/BonusQuantityComponent.h"
#include "switcher/model/facet/BonusAccumulatorFacet.h"

AddBonusQuantityBaseEffect::AddBonusQuantityBaseEffect(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , board(locator.Resolve<GenericSwitcher::IBoardModel>())
    , level(locator.Resolve<GenericSwitcher::ISwitcherLevel>())
{
    // The helper takes both by dereference, so it stays absent when either service is not
    // registered.
    if (board != nullptr && level != nullptr)
        helper.emplace(*board, *level);
}

AddBonusQuantityBaseEffect::~AddBonusQuantityBaseEffect() {}

bool AddBonusQuantityBaseEffect::ShouldIncreaseBonusQuantity(const BonusAccumulatorFacet& accumulator) const
{
    return helper.has_value() && helper->ShouldIncreaseBonusQuantity(accumulator);
}

namespace
{
// The facet the manager's list holds for the entity, or null.
const SP<BonusAccumulatorFacet>* FindFiled(const CVector<SP<BonusAccumulatorFacet>>* filed,
                                           const GenericSwitcher::Entity* entity)
{
    if (filed == nullptr)
        return nullptr;
    for (const SP<BonusAccumulatorFacet>& accumulator : *filed)
    {
        // Compared by address, so the facet must belong to this very entity object.
        if (accumulator->GetOwnEntity() == entity)
            return &accumulator;
    }
    return nullptr;
}
} // namespace

// Appends one facet for each crop, in the order of the crops and behind whatever the list already
// holds. The growth rule is not asked here.
void AddBonusQuantityBaseEffect::AccumulatorsOf(const CropEntities& crops,
                                                CVector<SP<BonusAccumulatorFacet>>& accumulators) const
{
    const CVector<SP<BonusAccumulatorFacet>>* filed =
        board != nullptr ? board->GetFacetManager().FindFacetList<BonusAccumulatorFacet>() : nullptr;
    accumulators.Reserve(accumulators.GetSize() + crops.GetSize());
    for (const SP<GenericSwitcher::Entity>* crop : crops)
    {
        // A facet the manager already lists is shared; a new one is created only when there is
        // none.
        const SP<BonusAccumulatorFacet>* found = FindFiled(filed, crop->Get());
        if (found != nullptr)
            accumulators.PushBack(*found);
        else
            accumulators.PushBack(GenericSwitcher::FacetUtils::CreateFacet<BonusAccumulatorFacet>(*crop));
    }
}

// Each entity must have a bonus counter and tile coordinates, as both are dereferenced without a
// test. The raised facets are appended to the list only when the caller passes one.
void AddBonusQuantityBaseEffect::RaiseCrops(const CropEntities& crops, unsigned int amount,
                                            CVector<SP<BonusAccumulatorFacet>>* raised) const
{
    const CVector<SP<BonusAccumulatorFacet>>* filed = nullptr;
    // Kept apart from filed because the lookup itself can give null; without the flag it would be
    // repeated for each raised crop.
    bool looked = false;
    for (const SP<GenericSwitcher::Entity>* crop : crops)
    {
        // Whether a crop grows depends on no other crop's growth, so each is raised as it is
        // reached. Its components answer for it; the manager's list is searched only for a raised
        // crop that is handed out.
        const GenericSwitcher::Entity& entity = **crop;
        BonusQuantityComponent* counter = entity.PeekInterface<BonusQuantityComponent>();
        const GenericSwitcher::TileCoordinatesComponent* place =
            entity.PeekInterface<GenericSwitcher::TileCoordinatesComponent>();
        if (!helper.has_value() ||
            !helper->ShouldIncreaseBonusQuantity(entity.GetId(), *counter, place->GetTileCoordinates()))
            continue;
        counter->IncreaseBonusQuantity(amount);
        if (raised == nullptr)
            continue;
        if (!looked)
        {
            filed = board != nullptr ? board->GetFacetManager().FindFacetList<BonusAccumulatorFacet>() : nullptr;
            looked = true;
        }
        const SP<BonusAccumulatorFacet>* found = FindFiled(filed, crop->Get());
        if (found != nullptr)
            raised->PushBack(*found);
        else
            raised->PushBack(GenericSwitcher::FacetUtils::CreateFacet<BonusAccumulatorFacet>(*crop));
    }
}

// Leaves the given list as it is and returns the facets that were raised. The list should name a
// crop once: a second mention is tested again and can raise it again.
CVector<SP<BonusAccumulatorFacet>>
AddBonusQuantityBaseEffect::RaiseEach(const CVector<SP<BonusAccumulatorFacet>>& accumulators, unsigned int amount) const
{
    CVector<SP<BonusAccumulatorFacet>> raised;
    for (const SP<BonusAccumulatorFacet>& accumulator : accumulators)
    {
        if (!ShouldIncreaseBonusQuantity(*accumulator))
            continue;
        accumulator->GetBonusQuantityComponent()->IncreaseBonusQuantity(amount);
        raised.PushBack(accumulator);
    }
    return raised;
}

// Does the work of RaiseEach within the given list, which shrinks to the raised facets in their
// old order.
void AddBonusQuantityBaseEffect::RaiseEachKeepingRaised(CVector<SP<BonusAccumulatorFacet>>& accumulators,
                                                        unsigned int amount) const
{
    // The next slot to fill. It never runs ahead of i, so no unread facet is overwritten: if the
    // first and third of four are raised, the third moves to slot 1 and kept ends at 2.
    int kept = 0;
    for (int i = 0; i < accumulators.GetSize(); ++i)
    {
        if (!ShouldIncreaseBonusQuantity(*accumulators[i]))
            continue;
        accumulators[i]->GetBonusQuantityComponent()->IncreaseBonusQuantity(amount);
        if (kept != i)
            accumulators[kept] = accumulators[i];
        ++kept;
    }
    // The slots past the end would keep their crops alive.
    for (int i = kept; i < accumulators.GetSize(); ++i)
        accumulators[i] = SP<BonusAccumulatorFacet>();
    accumulators.Resize(kept);
}
