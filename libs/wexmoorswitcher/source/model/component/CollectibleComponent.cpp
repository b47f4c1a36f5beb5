/*
 * Builds a component that takes no settings and no description.
 */
#include "genericswitcher/model/component/CollectibleComponent.h"

namespace GenericSwitcher
{
CollectibleComponent::CollectibleComponent() {}
} // namespace GenericSwitcher
