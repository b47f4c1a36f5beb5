#pragma once
// Drops the board's selected piece when the player picks a booster instead.

#include "robotlegs/Command.h"

namespace GenericSwitcher
{
class IBoardModel;

class EnsureNoBoardSelectionCommand : public Robotlegs::Command
{
public:
    explicit EnsureNoBoardSelectionCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    IBoardModel* board;
};
} // namespace GenericSwitcher
