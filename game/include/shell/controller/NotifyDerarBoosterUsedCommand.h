#pragma once
// Tells the game services that the board used one booster: a time-refilled one as an
// appointment item, any other as a booster, placed in the last played level.

#include "robotlegs/Command.h"

class BoostersModel;
class IDerarService;
class ILevelsModel;

namespace Flash
{
class Event;
}

class NotifyDerarBoosterUsedCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    NotifyDerarBoosterUsedCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    IDerarService* derar;
    BoostersModel* boosters;
    ILevelsModel* levels;
    unsigned int boosterId;
};
