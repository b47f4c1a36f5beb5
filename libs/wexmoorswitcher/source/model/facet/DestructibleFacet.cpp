/*
 * Gives access to the health of an entity on the board and to how it can be hit. Health itself
 * lives in the component, so all facets of one entity see the same value, while the fixed settings
 * come from its description.
 */
#include "genericswitcher/model/facet/DestructibleFacet.h"

namespace GenericSwitcher
{
DestructibleFacet::DestructibleFacet(const SP<Entity>& entity) : BoardObjectFacet(entity)
{
    if (!entity.IsNull())
        destructibleComponent = entity->PeekInterface<DestructibleComponent>();
}

// Callers test this before they build the facet: the getters dereference the component without a
// check.
bool DestructibleFacet::EntityConformsToFacet(const SP<Entity>& entity)
{
    return !entity.IsNull() && entity->HasInterface<DestructibleComponent>() &&
           BoardObjectFacet::EntityConformsToFacet(entity);
}

bool DestructibleFacet::GetFromOutline() const { return destructibleComponent->GetDescription()->GetFromOutline(); }

bool DestructibleFacet::GetFromOwnCoordinates() const
{
    return destructibleComponent->GetDescription()->GetFromOwnCoordinates();
}

void DestructibleFacet::DecreaseCurrentHealth() { destructibleComponent->DecreaseCurrentHealth(); }

bool DestructibleFacet::IsDead() const { return destructibleComponent->IsDead(); }

const CString& DestructibleFacet::GetCurrentHealthStageAnimationName() const
{
    return destructibleComponent->GetCurrentHealthStageAnimationName();
}

// Asks the description for the whole list, not for the current stage; false means that no stage
// names were configured.
bool DestructibleFacet::HasHealthStageAnimationNames() const
{
    return destructibleComponent->GetDescription()->GetHealthStageAnimationNames().GetSize() != 0;
}
} // namespace GenericSwitcher
