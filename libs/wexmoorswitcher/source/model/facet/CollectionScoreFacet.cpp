/*
 * Gives access to the scoring rules for collected items, read from the component's description on
 * each call rather than copied.
 */
#include "genericswitcher/model/facet/CollectionScoreFacet.h"

namespace GenericSwitcher
{
CollectionScoreFacet::CollectionScoreFacet(const SP<Entity>& entity) : BoardObjectFacet(entity)
{
    if (!entity.IsNull())
        collectionScoreComponent = entity->PeekInterface<CollectionScoreComponent>();
}

bool CollectionScoreFacet::EntityConformsToFacet(const SP<Entity>& entity)
{
    return !entity.IsNull() && entity->HasInterface<CollectionScoreComponent>() &&
           BoardObjectFacet::EntityConformsToFacet(entity);
}

// Needs a facet built from a conforming entity, as the component is dereferenced unchecked; the
// same holds for the getter below.
int CollectionScoreFacet::GetScorePerItem() const
{
    return collectionScoreComponent->GetDescription()->GetScorePerItem();
}

bool CollectionScoreFacet::GetOnlyAwardScoreIfItemTarget() const
{
    return collectionScoreComponent->GetDescription()->GetOnlyAwardScoreIfItemTarget();
}
} // namespace GenericSwitcher
