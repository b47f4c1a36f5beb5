/*
 * Holds the data shared with others through a counted handle, and the id of what it connects to.
 */
#include "genericswitcher/model/component/TunnelComponent.h"

namespace GenericSwitcher
{
TunnelComponent::TunnelComponent(const SP<SSharedData>& sharedData, unsigned int connectedToId)
    : sharedData(sharedData), connectedToId(connectedToId)
{
}
} // namespace GenericSwitcher
