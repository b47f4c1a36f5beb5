/*
 * Ties a component to the description holding its color and effects.
 */
#include "genericswitcher/model/component/MatchableComponent.h"

namespace GenericSwitcher
{
MatchableComponent::MatchableComponent(const SP<MatchableComponentDescription>& description) : description(description)
{
}
} // namespace GenericSwitcher
