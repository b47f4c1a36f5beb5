/*
 * Gives access to the removal effects of an entity on the board, as named in its component's
 * description.
 */
#include "genericswitcher/model/facet/RemovableFacet.h"

namespace GenericSwitcher
{
RemovableFacet::RemovableFacet(const SP<Entity>& entity) : BoardObjectFacet(entity)
{
    if (!entity.IsNull())
        removableComponent = entity->PeekInterface<RemovableComponent>();
}

bool RemovableFacet::EntityConformsToFacet(const SP<Entity>& entity)
{
    return !entity.IsNull() && entity->HasInterface<RemovableComponent>() &&
           BoardObjectFacet::EntityConformsToFacet(entity);
}

bool RemovableFacet::HasRemoveEffectClasses() const { return GetRemoveEffectClassNames().GetSize() != 0; }

// Returns a reference to the description's list, not a copy. HasRemoveEffectClasses reads through
// here too, so both need the component.
const CVector<CString>& RemovableFacet::GetRemoveEffectClassNames() const
{
    return removableComponent->GetDescription()->GetRemoveEffectClassNames();
}
} // namespace GenericSwitcher
