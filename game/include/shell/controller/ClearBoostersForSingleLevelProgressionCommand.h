#pragma once
// Uses up the level-unlock booster when the event's level is now unlocked. Ids run from 1 to
// the number of levels, so the highest level counts too.

#include "robotlegs/Command.h"

class BoostersModel;
class IDerarService;
class ILevelsModel;

namespace Flash
{
class Event;
}

class DerarServiceLevelUpdatedEvent;

class ClearBoostersForSingleLevelProgressionCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    ClearBoostersForSingleLevelProgressionCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    IDerarService* derar;
    ILevelsModel* levels;
    BoostersModel* boosters;
    const DerarServiceLevelUpdatedEvent& event;
};
