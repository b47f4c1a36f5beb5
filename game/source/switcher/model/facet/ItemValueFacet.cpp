/*
 * Works out what one board object is worth from its bonus quantity and multiplier components, both
 * of which an entity must have to conform.
 */
#include "switcher/model/facet/ItemValueFacet.h"

ItemValueFacet::ItemValueFacet(const SP<GenericSwitcher::Entity>& entity) : GenericSwitcher::BoardObjectFacet(entity)
{
    if (entity.IsNull())
        return;
    bonusQuantityComponent = entity->GetInterface<BonusQuantityComponent>();
    multiplierComponent = entity->GetInterface<MultiplierComponent>();
}

bool ItemValueFacet::EntityConformsToFacet(const SP<GenericSwitcher::Entity>& entity)
{
    return !entity.IsNull() && entity->HasInterface<BonusQuantityComponent>() &&
           entity->HasInterface<MultiplierComponent>() &&
           GenericSwitcher::BoardObjectFacet::EntityConformsToFacet(entity);
}

// An item value of 3 with a multiplier of 2 gives 6. The cast keeps the product signed.
int ItemValueFacet::GetItemValue() const
{
    return static_cast<int>(bonusQuantityComponent->GetItemValue()) * multiplierComponent->GetMultiplier();
}

// Gives the same product without building a facet, and the caller's fallback for a null or
// non-conforming entity.
int ItemValueFacet::GetItemValueOf(const SP<GenericSwitcher::Entity>& entity, int fallback)
{
    if (!EntityConformsToFacet(entity))
        return fallback;
    return static_cast<int>(entity->GetInterface<BonusQuantityComponent>()->GetItemValue()) *
           entity->GetInterface<MultiplierComponent>()->GetMultiplier();
}
