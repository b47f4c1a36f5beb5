#pragma once
// Hands the lives to the screens that show them.

#include "robotlegs/Command.h"

class CommunicatorsModel;
class ILifeModel;

class NotifyCommunicatorsOfLivesUpdatedCommand : public Robotlegs::Command
{
public:
    explicit NotifyCommunicatorsOfLivesUpdatedCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    CommunicatorsModel* communicators;
    ILifeModel* lives;
};
