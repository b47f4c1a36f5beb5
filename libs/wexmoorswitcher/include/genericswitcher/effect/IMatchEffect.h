#pragma once
// What a match does beyond removing its pieces; made by class name or by a match pattern,
// applied once and dropped.

namespace GenericSwitcher
{
class Match;

class IMatchEffect
{
public:
    virtual ~IMatchEffect() {}

    virtual void Apply(const Match& match) = 0;
};
} // namespace GenericSwitcher
