#pragma once
// The end-of-move rules are done: the move ends, as the kind of move it was.

#include "robotlegs/Command.h"

namespace GenericSwitcher
{
class PlayerMovesModel;
}

class DispatchPlayerMoveEndedCommand : public Robotlegs::Command
{
public:
    explicit DispatchPlayerMoveEndedCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    GenericSwitcher::PlayerMovesModel* playerMovesModel;
};
