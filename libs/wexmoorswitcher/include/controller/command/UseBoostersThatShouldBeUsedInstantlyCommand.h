#pragma once
// Uses the boosters the player chose before the level, once per entry and in the order given.
// Each use runs as its own move, side by side with the others.

#include "robotlegs/Command.h"

namespace GenericSwitcher
{
class SwitcherStartupParameters;

class UseBoostersThatShouldBeUsedInstantlyCommand : public Robotlegs::Command
{
public:
    explicit UseBoostersThatShouldBeUsedInstantlyCommand(Robotlegs::ServiceLocator& locator);

    // Without start-up parameters nothing is used.
    void Execute() override;

private:
    SwitcherStartupParameters* startupParameters;
};
} // namespace GenericSwitcher
