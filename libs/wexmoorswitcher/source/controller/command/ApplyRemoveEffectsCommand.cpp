/*
 * Runs the remove effects of board objects that have just been taken off the board. The objects
 * from the removed event are narrowed to their removable facets, and each effect class name listed
 * there is turned into an effect through the type mapping and applied to the facet that named it.
 */
#include "genericswitcher/controller/command/ApplyRemoveEffectsCommand.h"

#include "genericswitcher/effect/IRemovableEffect.h"
#include "genericswitcher/event/BoardObjectsRemovedEvent.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/RemovableFacet.h"
#include "genericswitcher/util/EffectMappingUtil.h"
#include "robotlegs/ServiceLocator.h"

namespace GenericSwitcher
{
ApplyRemoveEffectsCommand::ApplyRemoveEffectsCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator), removed(static_cast<const BoardObjectsRemovedEvent&>(event).GetBoardObjects())
{
}

void ApplyRemoveEffectsCommand::Execute()
{
    typedef WexmoorCommon::TypeMapping<IRemovableEffect, unsigned long> Mapping;
    const CVector<SP<RemovableFacet>> removables =
        FacetUtils::GetFacetsFromFacets<BoardObjectFacet, RemovableFacet>(removed);
    const Mapping* mapping = nullptr;
    for (const SP<RemovableFacet>& removable : removables)
    {
        if (!removable->HasRemoveEffectClasses())
            continue;
        // Resolved at the first removable that has effect classes, so a removal without any needs
        // no lookup.
        if (mapping == nullptr)
            mapping = locator.Resolve<Mapping>();
        for (const CString& name : removable->GetRemoveEffectClassNames())
        {
            const SP<IRemovableEffect> effect = EffectMappingUtil::CreateEffect(mapping, name.Get(), "Remove");
            // A name that yields no effect is skipped, and the names after it still run.
            if (!effect.IsNull())
                effect->Apply(*removable);
        }
    }
}
} // namespace GenericSwitcher
