#pragma once
// Asks the friends picked in the friend selector for lives.

#include "robotlegs/Command.h"

class FriendsSelectedEvent;
class IDerarService;

namespace Flash
{
class Event;
}

class SendLifeRequestCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    SendLifeRequestCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    IDerarService* derar;
    const FriendsSelectedEvent& event;
};
