#pragma once
// One end of a tunnel; no entity file makes one, so tunnel lists stay empty.

#include "genericswitcher/model/component/TunnelComponent.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"

namespace GenericSwitcher
{
class TunnelFacet : public BoardObjectFacet
{
public:
    // Takes the components without testing for them.
    explicit TunnelFacet(const SP<Entity>& entity);

    // A board object with a TunnelComponent.
    static bool EntityConformsToFacet(const SP<Entity>& entity);

    bool IsEntrance() const;
    unsigned int GetConnectionId() const;

private:
    TunnelComponent* tunnelComponent = nullptr;
};
} // namespace GenericSwitcher
