#pragma once
// Tells the screens the player's refreshed core user id.

#include "robotlegs/Command.h"

class CommunicatorsModel;

namespace Flash
{
class Event;
}

class DerarServiceCoreUserIdRefreshEvent;

class NotifyCommunicatorsOfCoureUserIdRefreshCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    NotifyCommunicatorsOfCoureUserIdRefreshCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    CommunicatorsModel* communicators;
    const DerarServiceCoreUserIdRefreshEvent& event;
};
