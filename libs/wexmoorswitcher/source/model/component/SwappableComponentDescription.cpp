/*
 * Holds the swap effect settings of one component kind. Init copies them from the parsed DTO, and
 * each component made here reads them through its pointer to this description.
 */
#include "genericswitcher/model/component/SwappableComponentDescription.h"

#include "core/base/CLog.h"
#include "genericswitcher/model/component/SwappableComponent.h"
#include "genericswitcher/model/component/SwappableComponentDescriptionDTO.h"

namespace GenericSwitcher
{
SwappableComponentDescription::SwappableComponentDescription() {}

void SwappableComponentDescription::Init(const SP<IComponentDescriptionDTO>& dto)
{
    // Null for another settings class or a null dto; the present settings are then kept.
    const SwappableComponentDescriptionDTO* settings = dynamic_cast<const SwappableComponentDescriptionDTO*>(dto.Get());
    if (settings == nullptr)
    {
        CLog::Error("SwappableComponentDescription: given settings of another component kind");
        return;
    }
    // Assigns the settings base that both classes share, in one step.
    SwappableSettings::operator=(*settings);
}

SP<AbstractComponent> SwappableComponentDescription::CreateComponent(const SP<IComponentDescription>& self)
{
    return SP<AbstractComponent>(MakeSP<SwappableComponent>(SP<SwappableComponentDescription>::StaticCast(self)));
}
} // namespace GenericSwitcher
