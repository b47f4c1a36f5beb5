/*
 * Gives access to the colour and match effects of an entity on the board, both read from its
 * component's description.
 */
#include "genericswitcher/model/facet/MatchableFacet.h"

namespace GenericSwitcher
{
MatchableFacet::MatchableFacet(const SP<Entity>& entity) : BoardObjectFacet(entity)
{
    if (!entity.IsNull())
        matchableComponent = entity->PeekInterface<MatchableComponent>();
}

bool MatchableFacet::EntityConformsToFacet(const SP<Entity>& entity)
{
    return !entity.IsNull() && entity->HasInterface<MatchableComponent>() &&
           BoardObjectFacet::EntityConformsToFacet(entity);
}

// Colour alone decides, whichever side asks: 3 matches 3 but not 4. Cells are not compared, so
// adjacency is for the caller to judge. Both facets need their component.
bool MatchableFacet::CanBeMatchedWith(const MatchableFacet& other) const
{
    return matchableComponent->GetDescription()->GetColor() == other.matchableComponent->GetDescription()->GetColor();
}

int MatchableFacet::GetColor() const { return matchableComponent->GetDescription()->GetColor(); }

const CVector<CString>& MatchableFacet::GetMatchEffectClasses() const
{
    return matchableComponent->GetDescription()->GetMatchEffectClasses();
}
} // namespace GenericSwitcher
