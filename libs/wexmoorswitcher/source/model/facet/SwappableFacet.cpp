/*
 * Gives access to the effects of swapping an entity on the board. Class names and the ids for
 * valid and invalid swaps are separate lists in the component's description, and any of them may
 * be empty.
 */
#include "genericswitcher/model/facet/SwappableFacet.h"

namespace GenericSwitcher
{
SwappableFacet::SwappableFacet(const SP<Entity>& entity) : BoardObjectFacet(entity)
{
    if (!entity.IsNull())
        swappableComponent = entity->PeekInterface<SwappableComponent>();
}

bool SwappableFacet::EntityConformsToFacet(const SP<Entity>& entity)
{
    return !entity.IsNull() && entity->HasInterface<SwappableComponent>() &&
           BoardObjectFacet::EntityConformsToFacet(entity);
}

// Returned by reference, unlike the id lists below, which are handed out by value, so changes to
// those do not reach the description.
const CVector<CString>& SwappableFacet::GetSwapEffectClasses() const
{
    return swappableComponent->GetDescription()->GetSwapEffectClassNames();
}

bool SwappableFacet::HasSwapEffectClasses() const { return GetSwapEffectClasses().GetSize() != 0; }

CVector<unsigned int> SwappableFacet::GetValidSwapEffectIds() const
{
    return swappableComponent->GetDescription()->GetValidSwapEffectIds();
}

CVector<unsigned int> SwappableFacet::GetInvalidSwapEffectIds() const
{
    return swappableComponent->GetDescription()->GetInvalidSwapEffectIds();
}

// Asks the description directly, not through the getter above, and looks only at the ids for valid
// swaps; those for invalid swaps may be present when this is false.
bool SwappableFacet::HasValidSwapEffectIds() const
{
    return swappableComponent->GetDescription()->GetValidSwapEffectIds().GetSize() != 0;
}

bool SwappableFacet::HasInvalidSwapEffectIds() const
{
    return swappableComponent->GetDescription()->GetInvalidSwapEffectIds().GetSize() != 0;
}
} // namespace GenericSwitcher
