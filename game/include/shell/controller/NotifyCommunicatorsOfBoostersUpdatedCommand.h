#pragma once
// Hands the shell's boosters to the screens that show them.

#include "robotlegs/Command.h"

class CommunicatorsModel;
class BoostersModel;

class NotifyCommunicatorsOfBoostersUpdatedCommand : public Robotlegs::Command
{
public:
    explicit NotifyCommunicatorsOfBoostersUpdatedCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    CommunicatorsModel* communicators;
    BoostersModel* boosters;
};
