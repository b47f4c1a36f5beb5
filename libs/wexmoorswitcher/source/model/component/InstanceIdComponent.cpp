/*
 * Numbers components from one counter shared by the class, the first getting 1.
 */
#include "genericswitcher/model/component/InstanceIdComponent.h"

namespace GenericSwitcher
{
unsigned int InstanceIdComponent::nextInstanceId = 0;

InstanceIdComponent::InstanceIdComponent() : instanceId(++nextInstanceId) {}
} // namespace GenericSwitcher
