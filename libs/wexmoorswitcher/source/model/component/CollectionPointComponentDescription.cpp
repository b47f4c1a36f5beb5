/*
 * Creates components that keep their description, though Init takes nothing from the settings.
 */
#include "genericswitcher/model/component/CollectionPointComponentDescription.h"

#include "genericswitcher/model/component/CollectionPointComponent.h"

namespace GenericSwitcher
{
void CollectionPointComponentDescription::Init(const SP<IComponentDescriptionDTO>&) {}

SP<AbstractComponent> CollectionPointComponentDescription::CreateComponent(const SP<IComponentDescription>& self)
{
    // self must own a description of this class, since the cast is a static one.
    return SP<AbstractComponent>(
        MakeSP<CollectionPointComponent>(SP<CollectionPointComponentDescription>::StaticCast(self)));
}
} // namespace GenericSwitcher
