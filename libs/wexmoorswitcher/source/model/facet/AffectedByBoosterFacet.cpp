/*
 * Gives access to an entity on the board that boosters can affect, and tells whether a given
 * booster is among those listed in its description.
 */
#include "genericswitcher/model/facet/AffectedByBoosterFacet.h"

namespace GenericSwitcher
{
// A null entity leaves the component null, and isAffectedByBooster must not be called on such a
// facet.
AffectedByBoosterFacet::AffectedByBoosterFacet(const SP<Entity>& entity) : BoardObjectFacet(entity)
{
    if (!entity.IsNull())
        affectedByBoosterComponent = entity->PeekInterface<AffectedByBoosterComponent>();
}

bool AffectedByBoosterFacet::EntityConformsToFacet(const SP<Entity>& entity)
{
    return !entity.IsNull() && entity->HasInterface<AffectedByBoosterComponent>() &&
           BoardObjectFacet::EntityConformsToFacet(entity);
}

bool AffectedByBoosterFacet::isAffectedByBooster(unsigned long long boosterId) const
{
    // Listed ids have 32 bits, so a larger one cannot match: 4294967301, which is 5 in its low 32
    // bits, is refused here and never taken for 5.
    if (boosterId > 0xFFFFFFFFull)
        return false;
    for (unsigned int id : affectedByBoosterComponent->GetDescription()->GetBoosterIds())
    {
        if (id == boosterId)
            return true;
    }
    return false;
}
} // namespace GenericSwitcher
