#pragma once
// What happens when a removable object leaves the board; made by class name, applied once.

namespace GenericSwitcher
{
class RemovableFacet;

class IRemovableEffect
{
public:
    virtual ~IRemovableEffect() {}

    virtual void Apply(const RemovableFacet& removable) = 0;
};
} // namespace GenericSwitcher
