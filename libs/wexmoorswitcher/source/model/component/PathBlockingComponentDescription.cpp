/*
 * Creates components that keep their description, although Init takes no settings from its
 * argument.
 */
#include "genericswitcher/model/component/PathBlockingComponentDescription.h"

#include "genericswitcher/model/component/PathBlockingComponent.h"

namespace GenericSwitcher
{
void PathBlockingComponentDescription::Init(const SP<IComponentDescriptionDTO>&) {}

SP<AbstractComponent> PathBlockingComponentDescription::CreateComponent(const SP<IComponentDescription>& self)
{
    // The static cast relies on self owning a description of this class.
    return SP<AbstractComponent>(MakeSP<PathBlockingComponent>(SP<PathBlockingComponentDescription>::StaticCast(self)));
}
} // namespace GenericSwitcher
