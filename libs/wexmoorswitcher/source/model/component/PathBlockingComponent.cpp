/*
 * Ties a component to the description it was created from, kept for later use.
 */
#include "genericswitcher/model/component/PathBlockingComponent.h"

namespace GenericSwitcher
{
PathBlockingComponent::PathBlockingComponent(const SP<PathBlockingComponentDescription>& description)
    : description(description)
{
}
} // namespace GenericSwitcher
