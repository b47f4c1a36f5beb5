#pragma once
// A command of the shell: hands the shell's levels to every listening communicator whose screen
// shows levels.

#include "robotlegs/Command.h"

class CommunicatorsModel;
class ILevelsModel;

class NotifyCommunicatorsOfLevelsUpdatedCommand : public Robotlegs::Command
{
public:
    // The shell's locator.
    explicit NotifyCommunicatorsOfLevelsUpdatedCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    ILevelsModel* levelsModel;
    CommunicatorsModel* communicatorsModel;
};
