/*
 * Maps entity ids to movie clip ids taken from the entities' view components. An entity is named
 * by the first element of its first view component that has one.
 */
#include "shell/model/EntityIdToNameMapping.h"

#include "genericswitcher/entity/EntityDescription.h"
#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "genericswitcher/model/component/ViewComponentDescription.h"

EntityIdToNameMapping::EntityIdToNameMapping() : names(&HashId, 64, true) {}

int EntityIdToNameMapping::AddEntityDescriptions(const GenericSwitcher::EntityDescriptionsModel& descriptions)
{
    int added = 0;
    for (const SP<GenericSwitcher::EntityDescription>& description : descriptions.GetEntityDescriptions())
    {
        if (description.IsNull())
            continue;
        for (const SP<GenericSwitcher::IComponentDescription>& component : description->GetComponentDescriptions())
        {
            // The cast gives null for a component of another kind and for a null one.
            const GenericSwitcher::ViewComponentDescription* view =
                dynamic_cast<const GenericSwitcher::ViewComponentDescription*>(component.Get());
            // Goes on to the next component, so a view without elements does not keep a later one
            // from naming the entity.
            if (view == nullptr || view->GetElementDescriptions().GetSize() == 0 ||
                view->GetElementDescriptions()[0].IsNull())
                continue;
            Add(description->GetEntityId(), view->GetElementDescriptions()[0]->GetMovieClipId());
            ++added;
            // Without this a further view component would be added, and counted, for the same
            // entity.
            break;
        }
    }
    return added;
}

CStringId EntityIdToNameMapping::GetName(unsigned int typeId) const
{
    const CStringId* name = names.Get(typeId);
    return name != nullptr ? *name : CStringId();
}
