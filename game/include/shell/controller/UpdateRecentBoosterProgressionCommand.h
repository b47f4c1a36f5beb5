#pragma once
// Records the shell id of a booster the backend has just unlocked.

#include "robotlegs/Command.h"

class BoosterDescriptionsModel;
class RecentProgressionModel;

namespace Flash
{
class Event;
}

class DerarServiceBoosterUnlockedEvent;

class UpdateRecentBoosterProgressionCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    UpdateRecentBoosterProgressionCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    BoosterDescriptionsModel* descriptions;
    RecentProgressionModel* progression;
    const DerarServiceBoosterUnlockedEvent& event;
};
