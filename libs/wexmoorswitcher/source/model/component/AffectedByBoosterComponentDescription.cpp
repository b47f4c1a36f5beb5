/*
 * Holds the booster ids of one component kind. Init copies them from the parsed settings, and
 * CreateComponent hands each new component the description itself, so the ids are not copied per
 * component.
 */
#include "genericswitcher/model/component/AffectedByBoosterComponentDescription.h"

#include "core/base/CLog.h"
#include "genericswitcher/model/component/AffectedByBoosterComponent.h"
#include "genericswitcher/model/component/AffectedByBoosterComponentDescriptionDTO.h"

namespace GenericSwitcher
{
AffectedByBoosterComponentDescription::AffectedByBoosterComponentDescription() {}

void AffectedByBoosterComponentDescription::Init(const SP<IComponentDescriptionDTO>& dto)
{
    // Null for settings of another class and for a null dto alike; the ids then stay as they were.
    const AffectedByBoosterComponentDescriptionDTO* settings =
        dynamic_cast<const AffectedByBoosterComponentDescriptionDTO*>(dto.Get());
    if (settings == nullptr)
    {
        CLog::Error("AffectedByBoosterComponentDescription: given settings of another component kind");
        return;
    }
    boosterIds = settings->GetBoosterIds();
}

SP<AbstractComponent> AffectedByBoosterComponentDescription::CreateComponent(const SP<IComponentDescription>& self)
{
    // self must own a description of this class, since the cast is a static one.
    return SP<AbstractComponent>(
        MakeSP<AffectedByBoosterComponent>(SP<AffectedByBoosterComponentDescription>::StaticCast(self)));
}
} // namespace GenericSwitcher
