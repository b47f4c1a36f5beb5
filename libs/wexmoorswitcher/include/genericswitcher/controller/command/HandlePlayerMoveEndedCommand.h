#pragma once
// After every move: another turn while the game's rules allow a move, else the end of the
// game. A level the board has already ended starts neither.

#include "robotlegs/Command.h"

namespace GenericSwitcher
{
class IGameFailureResults;
class IGameRules;

class HandlePlayerMoveEndedCommand : public Robotlegs::Command
{
public:
    explicit HandlePlayerMoveEndedCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    IGameRules* gameRules;
    IGameFailureResults* failureResults;
};
} // namespace GenericSwitcher
