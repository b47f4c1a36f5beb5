/*
 * Creates components that number themselves, so each CreateComponent call uses up an id. Init has
 * no settings to take.
 */
#include "genericswitcher/model/component/InstanceIdComponentDescription.h"

#include "genericswitcher/model/component/InstanceIdComponent.h"

namespace GenericSwitcher
{
void InstanceIdComponentDescription::Init(const SP<IComponentDescriptionDTO>&) {}

SP<AbstractComponent> InstanceIdComponentDescription::CreateComponent(const SP<IComponentDescription>&)
{
    return SP<AbstractComponent>(MakeSP<InstanceIdComponent>());
}
} // namespace GenericSwitcher
