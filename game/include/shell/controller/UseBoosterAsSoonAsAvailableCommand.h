#pragma once
// Once the booster the player is waiting for is owned, the wait ends and the screens use it.

#include "robotlegs/Command.h"

class BoostersModel;
class CommunicatorsModel;

class UseBoosterAsSoonAsAvailableCommand : public Robotlegs::Command
{
public:
    explicit UseBoosterAsSoonAsAvailableCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    BoostersModel* boosters;
    CommunicatorsModel* communicators;
};
