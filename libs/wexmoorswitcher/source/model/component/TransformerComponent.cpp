/*
 * Ties a component to its description, which holds the settings it was made from.
 */
#include "genericswitcher/model/component/TransformerComponent.h"

namespace GenericSwitcher
{
TransformerComponent::TransformerComponent(const SP<TransformerComponentDescription>& description)
    : description(description)
{
}
} // namespace GenericSwitcher
