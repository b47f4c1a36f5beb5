#pragma once
// Uses up the level-unlock booster once for every level the backend now has unlocked.

#include "robotlegs/Command.h"

class BoostersModel;
class IDerarService;
class ILevelsModel;

class ClearBoostersOnLevelProgressionCommand : public Robotlegs::Command
{
public:
    explicit ClearBoostersOnLevelProgressionCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    IDerarService* derar;
    ILevelsModel* levels;
    BoostersModel* boosters;
};
