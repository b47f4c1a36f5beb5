#pragma once
// Asks the friends picked in the friend selector for help with the current collaboration, which
// is then no longer current.

#include "robotlegs/Command.h"

class FriendsSelectedEvent;
class ICollaborationModel;
class IDerarService;

namespace Flash
{
class Event;
}

class SendCollaborationRequestsCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    SendCollaborationRequestsCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    IDerarService* derar;
    ICollaborationModel* collaborations;
    const FriendsSelectedEvent& event;
};
