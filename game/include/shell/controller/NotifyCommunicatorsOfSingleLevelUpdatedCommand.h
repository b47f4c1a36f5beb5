#pragma once
// Hands one level to the screens that show levels. Ids run from 1 to the number of levels, so
// the highest level is sent too.

#include "robotlegs/Command.h"

class CommunicatorsModel;
class ILevelsModel;

namespace Flash
{
class Event;
}

class DerarServiceLevelUpdatedEvent;

class NotifyCommunicatorsOfSingleLevelUpdatedCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    NotifyCommunicatorsOfSingleLevelUpdatedCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    CommunicatorsModel* communicators;
    ILevelsModel* levels;
    const DerarServiceLevelUpdatedEvent& event;
};
