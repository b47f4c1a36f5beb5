#pragma once
// Play was pressed in the level's information dialog: the shell is asked to start the level
// again.

#include "robotlegs/Command.h"

class GrellSwitcherCommunication;

namespace GenericSwitcher
{
class ISwitcherLevel;
}

class RetryLevelCommand : public Robotlegs::Command
{
public:
    explicit RetryLevelCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    GenericSwitcher::ISwitcherLevel* level;
    GrellSwitcherCommunication* communication;
};
