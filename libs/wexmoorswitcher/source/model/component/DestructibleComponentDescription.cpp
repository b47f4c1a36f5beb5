/*
 * Holds the health, animation names and other settings of one destructible kind. Init copies them
 * from the parsed DTO and then corrects the health; components read their starting health from
 * here when created, so Init has to come before CreateComponent.
 */
#include "genericswitcher/model/component/DestructibleComponentDescription.h"

#include "core/base/CLog.h"
#include "genericswitcher/model/component/DestructibleComponent.h"
#include "genericswitcher/model/component/DestructibleComponentDescriptionDTO.h"

namespace GenericSwitcher
{
// One hit until Init gives the kind's own.
DestructibleComponentDescription::DestructibleComponentDescription() : DestructibleSettings(1) {}

void DestructibleComponentDescription::Init(const SP<IComponentDescriptionDTO>& dto)
{
    const DestructibleComponentDescriptionDTO* settings =
        dynamic_cast<const DestructibleComponentDescriptionDTO*>(dto.Get());
    if (settings == nullptr)
    {
        CLog::Error("DestructibleComponentDescription: given settings of another component kind");
        return;
    }
    // Overwrites health too, so the lower limit must be applied afterwards: 0 or -4 becomes 1,
    // while 3 stays 3.
    DestructibleSettings::operator=(*settings);
    // An object that can be destroyed takes at least one hit.
    if (health < 2)
        health = 1;
}

SP<AbstractComponent> DestructibleComponentDescription::CreateComponent(const SP<IComponentDescription>& self)
{
    return SP<AbstractComponent>(MakeSP<DestructibleComponent>(SP<DestructibleComponentDescription>::StaticCast(self)));
}
} // namespace GenericSwitcher
