#pragma once
// What a match does beyond removing its pieces; made by class name or by a match pattern,
// applied once and dropped.

namespace GenericSwitcher
{
class Match;

class IMatchEffect
{
public:
    // Made for every match and dropped after it: the shares come from the pooled blocks.
    typedef void SPPooledBlocks;

    virtual ~IMatchEffect() {}

    virtual void Apply(const Match& match) = 0;
};
} // namespace GenericSwitcher
