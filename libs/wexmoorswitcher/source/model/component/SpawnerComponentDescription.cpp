/*
 * Makes a fresh component on each call and gives it no link to the description; Init has nothing
 * to store.
 */
#include "genericswitcher/model/component/SpawnerComponentDescription.h"

#include "genericswitcher/model/component/SpawnerComponent.h"

namespace GenericSwitcher
{
void SpawnerComponentDescription::Init(const SP<IComponentDescriptionDTO>&) {}

SP<AbstractComponent> SpawnerComponentDescription::CreateComponent(const SP<IComponentDescription>&)
{
    return SP<AbstractComponent>(MakeSP<SpawnerComponent>());
}
} // namespace GenericSwitcher
