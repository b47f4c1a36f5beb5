#pragma once
// What a piece does when it takes part in a valid swap; made by class name, applied once.

namespace GenericSwitcher
{
class SwappableFacet;

class IItemSwapEffect
{
public:
    virtual ~IItemSwapEffect() {}

    // self is the piece that carries the effect, other the piece it was swapped with.
    virtual void Apply(const SwappableFacet& self, const SwappableFacet& other) = 0;
};
} // namespace GenericSwitcher
