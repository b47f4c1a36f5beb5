#pragma once
// Sends a life to each friend the event names.

#include "robotlegs/Command.h"

class IDerarService;
class SendLifeEvent;

namespace Flash
{
class Event;
}

class SendLifeCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    SendLifeCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    IDerarService* derar;
    const SendLifeEvent& event;
};
