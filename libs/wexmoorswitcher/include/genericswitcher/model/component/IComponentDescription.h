#pragma once
// The shared, read-only description of one component kind for one entity type. Every entity
// of the type gets its own component from it; components that need the description share it.

#include "core/base/SP.h"

namespace GenericSwitcher
{
class AbstractComponent;
class IComponentDescriptionDTO;

class IComponentDescription
{
public:
    virtual ~IComponentDescription() {}

    // The DTO is of the class the registry pairs with this description.
    virtual void Init(const SP<IComponentDescriptionDTO>& dto) = 0;
    // self is the SP that holds this very description, so a component can keep it alive.
    virtual SP<AbstractComponent> CreateComponent(const SP<IComponentDescription>& self) = 0;
};
} // namespace GenericSwitcher
