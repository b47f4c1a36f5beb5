/*
 * Gives read access to the bonus quantity and its maximum on an entity that carries a
 * BonusQuantityComponent.
 */
#include "switcher/model/facet/BonusAccumulatorFacet.h"

BonusAccumulatorFacet::BonusAccumulatorFacet(const SP<GenericSwitcher::Entity>& entity)
    : GenericSwitcher::BoardObjectFacet(entity)
{
    if (!entity.IsNull())
        bonusQuantityComponent = entity->GetInterface<BonusQuantityComponent>();
}

bool BonusAccumulatorFacet::EntityConformsToFacet(const SP<GenericSwitcher::Entity>& entity)
{
    return !entity.IsNull() && entity->HasInterface<BonusQuantityComponent>() &&
           GenericSwitcher::BoardObjectFacet::EntityConformsToFacet(entity);
}

// Both getters go straight through the component, so the facet must be built on an entity that
// passes EntityConformsToFacet.
unsigned int BonusAccumulatorFacet::GetBonusQuantity() const { return bonusQuantityComponent->GetBonusQuantity(); }

unsigned int BonusAccumulatorFacet::GetMaxQuantity() const
{
    return bonusQuantityComponent->GetDescription()->GetMaxQuantity();
}
