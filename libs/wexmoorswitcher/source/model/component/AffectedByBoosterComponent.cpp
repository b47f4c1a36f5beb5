/*
 * Ties a component to the description it was created from, which holds the booster ids.
 */
#include "genericswitcher/model/component/AffectedByBoosterComponent.h"

namespace GenericSwitcher
{
AffectedByBoosterComponent::AffectedByBoosterComponent(const SP<AffectedByBoosterComponentDescription>& description)
    : description(description)
{
}
} // namespace GenericSwitcher
