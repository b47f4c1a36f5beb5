#pragma once
// Tells the screens that listen that a tutorial ended, so that they pause or resume their own input.

#include "robotlegs/Command.h"

class CommunicatorsModel;

class NotifyCommunicatorsOfTutorialDeactivatedCommand : public Robotlegs::Command
{
public:
    explicit NotifyCommunicatorsOfTutorialDeactivatedCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    CommunicatorsModel* communicatorsModel;
};
