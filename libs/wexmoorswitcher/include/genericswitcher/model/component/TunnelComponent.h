#pragma once
// One end of a tunnel between two cells. No entity file makes one: the component exists so
// that boards can list tunnels, and every such list is empty.

#include "core/base/SP.h"
#include "genericswitcher/entity/AbstractComponent.h"

namespace GenericSwitcher
{
class TunnelComponent : public AbstractComponent
{
public:
    // Shared by the components of one tunnel end type.
    struct SSharedData
    {
        bool isEntrance = false;
    };

    TunnelComponent(const SP<SSharedData>& sharedData, unsigned int connectedToId);

    bool IsEntrance() const { return sharedData.IsNull() ? false : sharedData->isEntrance; }
    unsigned int GetConnectedToId() const { return connectedToId; }

private:
    SP<SSharedData> sharedData;
    unsigned int connectedToId;
};
} // namespace GenericSwitcher
