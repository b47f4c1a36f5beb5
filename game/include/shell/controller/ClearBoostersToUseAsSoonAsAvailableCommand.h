#pragma once
// A failed purchase ends the wait for a booster, whichever package failed.

#include "robotlegs/Command.h"

class BoostersModel;

class ClearBoostersToUseAsSoonAsAvailableCommand : public Robotlegs::Command
{
public:
    explicit ClearBoostersToUseAsSoonAsAvailableCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    BoostersModel* boosters;
};
