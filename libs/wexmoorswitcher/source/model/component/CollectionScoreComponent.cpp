/*
 * Ties a component to the description it was created from, which holds the score settings.
 */
#include "genericswitcher/model/component/CollectionScoreComponent.h"

namespace GenericSwitcher
{
CollectionScoreComponent::CollectionScoreComponent(const SP<CollectionScoreComponentDescription>& description)
    : description(description)
{
}
} // namespace GenericSwitcher
