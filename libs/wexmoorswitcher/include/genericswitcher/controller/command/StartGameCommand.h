#pragma once
// Starts the prepared game and its first turn, unless the board has already ended the level.

#include "robotlegs/Command.h"

namespace GenericSwitcher
{
class IGameFailureResults;

class StartGameCommand : public Robotlegs::Command
{
public:
    explicit StartGameCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    IGameFailureResults* failureResults;
};
} // namespace GenericSwitcher
