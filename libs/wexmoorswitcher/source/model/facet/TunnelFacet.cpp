/*
 * Wraps an entity that has a TunnelComponent and reads from it whether this end is the entrance
 * and which id it connects to.
 */
#include "genericswitcher/model/facet/TunnelFacet.h"

namespace GenericSwitcher
{
TunnelFacet::TunnelFacet(const SP<Entity>& entity) : BoardObjectFacet(entity)
{
    if (!entity.IsNull())
        tunnelComponent = entity->PeekInterface<TunnelComponent>();
}

bool TunnelFacet::EntityConformsToFacet(const SP<Entity>& entity)
{
    return !entity.IsNull() && entity->HasInterface<TunnelComponent>() &&
           BoardObjectFacet::EntityConformsToFacet(entity);
}

// Needs a facet built from a conforming entity, as does GetConnectionId.
bool TunnelFacet::IsEntrance() const { return tunnelComponent->IsEntrance(); }

unsigned int TunnelFacet::GetConnectionId() const { return tunnelComponent->GetConnectedToId(); }
} // namespace GenericSwitcher
