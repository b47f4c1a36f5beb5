#pragma once
// Gives the new turn its possible swaps, which also picks the hint.

#include "robotlegs/Command.h"

namespace GenericSwitcher
{
class IBoardModel;
class PossibleSwapsModel;

class SetPossibleSwapsCommand : public Robotlegs::Command
{
public:
    explicit SetPossibleSwapsCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    IBoardModel* board;
    PossibleSwapsModel* possibleSwaps;
};
} // namespace GenericSwitcher
