/*
 * Creates multiplier components that take nothing from their description: Init reads no settings,
 * and no handle is passed on.
 */
#include "switcher/model/component/MultiplierComponentDescription.h"

#include "switcher/model/component/MultiplierComponent.h"

void MultiplierComponentDescription::Init(const SP<GenericSwitcher::IComponentDescriptionDTO>&) {}

SP<GenericSwitcher::AbstractComponent>
MultiplierComponentDescription::CreateComponent(const SP<GenericSwitcher::IComponentDescription>&)
{
    return SP<GenericSwitcher::AbstractComponent>(MakeSP<MultiplierComponent>());
}
