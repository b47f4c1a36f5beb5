/*
 * Creates components of a kind without settings: Init ignores what it is given, and the new
 * component gets no link back to its description.
 */
#include "genericswitcher/model/component/CollectibleComponentDescription.h"

#include "genericswitcher/model/component/CollectibleComponent.h"

namespace GenericSwitcher
{
void CollectibleComponentDescription::Init(const SP<IComponentDescriptionDTO>&) {}

SP<AbstractComponent> CollectibleComponentDescription::CreateComponent(const SP<IComponentDescription>&)
{
    return SP<AbstractComponent>(MakeSP<CollectibleComponent>());
}
} // namespace GenericSwitcher
