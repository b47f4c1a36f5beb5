/*
 * Ties a component to the description holding its swap effect settings.
 */
#include "genericswitcher/model/component/SwappableComponent.h"

namespace GenericSwitcher
{
SwappableComponent::SwappableComponent(const SP<SwappableComponentDescription>& description) : description(description)
{
}
} // namespace GenericSwitcher
