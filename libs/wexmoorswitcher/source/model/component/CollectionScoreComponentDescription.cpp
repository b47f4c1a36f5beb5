/*
 * Holds the score settings of one component kind. Init copies them from the parsed DTO, and every
 * component from CreateComponent points at this one description instead of having its own copy.
 */
#include "genericswitcher/model/component/CollectionScoreComponentDescription.h"

#include "core/base/CLog.h"
#include "genericswitcher/model/component/CollectionScoreComponent.h"
#include "genericswitcher/model/component/CollectionScoreComponentDescriptionDTO.h"

namespace GenericSwitcher
{
CollectionScoreComponentDescription::CollectionScoreComponentDescription() {}

void CollectionScoreComponentDescription::Init(const SP<IComponentDescriptionDTO>& dto)
{
    // Settings of another class and a null dto both give null here, and the present settings are
    // kept.
    const CollectionScoreComponentDescriptionDTO* settings =
        dynamic_cast<const CollectionScoreComponentDescriptionDTO*>(dto.Get());
    if (settings == nullptr)
    {
        CLog::Error("CollectionScoreComponentDescription: given settings of another component kind");
        return;
    }
    // Assigns the settings base that both classes share, in one step.
    CollectionScoreSettings::operator=(*settings);
}

SP<AbstractComponent> CollectionScoreComponentDescription::CreateComponent(const SP<IComponentDescription>& self)
{
    return SP<AbstractComponent>(
        MakeSP<CollectionScoreComponent>(SP<CollectionScoreComponentDescription>::StaticCast(self)));
}
} // namespace GenericSwitcher
