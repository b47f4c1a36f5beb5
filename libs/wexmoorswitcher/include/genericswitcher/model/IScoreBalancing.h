#pragma once
// The game's score multiplier: where it starts for each move, how much each match raises it,
// and the ceiling it never passes.

namespace GenericSwitcher
{
class IScoreBalancing
{
public:
    virtual ~IScoreBalancing() {}

    virtual float GetInitialScoreMultiplierScoreMultiplier() const = 0;
    virtual float GetScoreMultiplierIncreaseStep() const = 0;
    virtual float GetScoreMultiplierMaximum() const = 0;
};
} // namespace GenericSwitcher
