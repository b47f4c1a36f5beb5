/*
 * Ties a component to its description, where the view elements are kept.
 */
#include "genericswitcher/model/component/ViewComponent.h"

namespace GenericSwitcher
{
ViewComponent::ViewComponent(const SP<ViewComponentDescription>& description) : description(description) {}
} // namespace GenericSwitcher
