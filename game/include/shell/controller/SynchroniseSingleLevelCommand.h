#pragma once
// Copies one level's backend state, then the episode flags. Ids run from 1 to the number of
// levels, so the highest level is copied too; a larger id changes nothing.

#include "robotlegs/Command.h"

class IDerarService;
class ILevelsModel;

namespace Flash
{
class Event;
}

class DerarServiceLevelUpdatedEvent;

class SynchroniseSingleLevelCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    SynchroniseSingleLevelCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    IDerarService* derar;
    ILevelsModel* levels;
    const DerarServiceLevelUpdatedEvent& event;
};
