#pragma once
// What a booster does. Instant effects are applied when the booster is used; selectable ones
// first collect the cells the player taps.

namespace GenericSwitcher
{
class IBoosterEffect
{
public:
    virtual ~IBoosterEffect() {}

    virtual bool IsSelectable() const = 0;
    virtual bool IsInstantEffect() const = 0;
    virtual void Apply(unsigned int boosterId) = 0;
    // False when the board holds nothing the effect would change: an instant booster all of
    // whose effects say so is refused and kept.
    virtual bool HasSomethingToActOn() const { return true; }
};
} // namespace GenericSwitcher
