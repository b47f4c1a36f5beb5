/*
 * Wraps an entity that has a TileShareComponent and answers how it shares its tile by asking that
 * component's description anew on each call.
 */
#include "genericswitcher/model/facet/TileShareFacet.h"

namespace GenericSwitcher
{
// A null entity leaves the component unset, and the queries below use it without a test, so ask
// them only of a facet whose entity passes EntityConformsToFacet.
TileShareFacet::TileShareFacet(const SP<Entity>& entity) : BoardObjectFacet(entity)
{
    if (!entity.IsNull())
        tileShareComponent = entity->PeekInterface<TileShareComponent>();
}

bool TileShareFacet::EntityConformsToFacet(const SP<Entity>& entity)
{
    return !entity.IsNull() && entity->HasInterface<TileShareComponent>() &&
           BoardObjectFacet::EntityConformsToFacet(entity);
}

bool TileShareFacet::DoesLockObjectInTile() const
{
    return tileShareComponent->GetDescription()->DoesLockObjectInTile();
}

bool TileShareFacet::DoesFollowObjectFromTile() const
{
    return tileShareComponent->GetDescription()->DoesFollowObjectFromTile();
}

bool TileShareFacet::PreventsMatchesAtTile() const
{
    return tileShareComponent->GetDescription()->PreventsMatchesAtTile();
}

bool TileShareFacet::PreventsObjectRemoval() const
{
    return tileShareComponent->GetDescription()->PreventsObjectRemoval();
}
} // namespace GenericSwitcher
