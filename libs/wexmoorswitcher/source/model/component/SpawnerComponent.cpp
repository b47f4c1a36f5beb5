/*
 * Needs neither settings nor a description to be built.
 */
#include "genericswitcher/model/component/SpawnerComponent.h"

namespace GenericSwitcher
{
SpawnerComponent::SpawnerComponent() {}
} // namespace GenericSwitcher
