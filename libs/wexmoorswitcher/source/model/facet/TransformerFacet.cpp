/*
 * Wraps an entity that has a TransformerComponent as a board object facet; EntityConformsToFacet
 * tells beforehand whether an entity qualifies, and a null one does not.
 */
#include "genericswitcher/model/facet/TransformerFacet.h"

namespace GenericSwitcher
{
TransformerFacet::TransformerFacet(const SP<Entity>& entity) : BoardObjectFacet(entity)
{
    if (!entity.IsNull())
        transformerComponent = entity->GetInterface<TransformerComponent>();
}

bool TransformerFacet::EntityConformsToFacet(const SP<Entity>& entity)
{
    return !entity.IsNull() && entity->HasInterface<TransformerComponent>() &&
           BoardObjectFacet::EntityConformsToFacet(entity);
}
} // namespace GenericSwitcher
