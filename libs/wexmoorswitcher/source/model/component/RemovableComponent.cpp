/*
 * Ties a component to the description holding its remove effect names.
 */
#include "genericswitcher/model/component/RemovableComponent.h"

namespace GenericSwitcher
{
RemovableComponent::RemovableComponent(const SP<RemovableComponentDescription>& description) : description(description)
{
}
} // namespace GenericSwitcher
