#pragma once
// Tells the screens that listen that a tutorial started, so that they pause or resume their own input.

#include "robotlegs/Command.h"

class CommunicatorsModel;

class NotifyCommunicatorsOfTutorialActivatedCommand : public Robotlegs::Command
{
public:
    explicit NotifyCommunicatorsOfTutorialActivatedCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    CommunicatorsModel* communicatorsModel;
};
