/*
 * Makes a fresh component on each call; there are no settings to take in, so Init leaves the
 * description unchanged.
 */
#include "genericswitcher/model/component/GravityComponentDescription.h"

#include "genericswitcher/model/component/GravityComponent.h"

namespace GenericSwitcher
{
void GravityComponentDescription::Init(const SP<IComponentDescriptionDTO>&) {}

SP<AbstractComponent> GravityComponentDescription::CreateComponent(const SP<IComponentDescription>&)
{
    return SP<AbstractComponent>(MakeSP<GravityComponent>());
}
} // namespace GenericSwitcher
