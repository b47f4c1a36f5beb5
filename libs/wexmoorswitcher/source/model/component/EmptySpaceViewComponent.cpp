/*
 * Builds a component that takes no settings and no description.
 */
#include "genericswitcher/model/component/EmptySpaceViewComponent.h"

namespace GenericSwitcher
{
EmptySpaceViewComponent::EmptySpaceViewComponent() {}
} // namespace GenericSwitcher
