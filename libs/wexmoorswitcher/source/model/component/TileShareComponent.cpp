/*
 * Ties a component to its description and adds no behaviour of its own.
 */
#include "genericswitcher/model/component/TileShareComponent.h"

namespace GenericSwitcher
{
TileShareComponent::TileShareComponent(const SP<TileShareComponentDescription>& description) : description(description)
{
}
} // namespace GenericSwitcher
