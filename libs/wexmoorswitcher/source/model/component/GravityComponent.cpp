/*
 * Needs neither settings nor a description to be built.
 */
#include "genericswitcher/model/component/GravityComponent.h"

namespace GenericSwitcher
{
GravityComponent::GravityComponent() {}
} // namespace GenericSwitcher
