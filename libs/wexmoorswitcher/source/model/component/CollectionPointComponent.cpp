/*
 * Ties a component to the description it was created from, kept for later use.
 */
#include "genericswitcher/model/component/CollectionPointComponent.h"

namespace GenericSwitcher
{
CollectionPointComponent::CollectionPointComponent(const SP<CollectionPointComponentDescription>& description)
    : description(description)
{
}
} // namespace GenericSwitcher
