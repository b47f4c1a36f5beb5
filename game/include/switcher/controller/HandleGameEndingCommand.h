#pragma once
// No move is left: a won level ends; otherwise the player is offered extra moves first.

#include "robotlegs/Command.h"

namespace GenericSwitcher
{
class IGameRules;
class ISwitcherLevel;
} // namespace GenericSwitcher

class SwitcherAttemptsModel;

class HandleGameEndingCommand : public Robotlegs::Command
{
public:
    explicit HandleGameEndingCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    GenericSwitcher::IGameRules* gameRules;
    SwitcherAttemptsModel* attemptsModel;
    GenericSwitcher::ISwitcherLevel* level;
};
