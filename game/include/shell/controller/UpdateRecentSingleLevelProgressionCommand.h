#pragma once
// Records what changed on one level, then on the episodes, before the level is synchronised.

#include "robotlegs/Command.h"

class IDerarService;
class ILevelsModel;
class RecentProgressionModel;

namespace Flash
{
class Event;
}

class DerarServiceLevelUpdatedEvent;

class UpdateRecentSingleLevelProgressionCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    UpdateRecentSingleLevelProgressionCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    IDerarService* derar;
    ILevelsModel* levels;
    RecentProgressionModel* progression;
    const DerarServiceLevelUpdatedEvent& event;
};
