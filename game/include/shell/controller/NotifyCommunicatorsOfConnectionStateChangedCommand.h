#pragma once
// Tells the screens the new connection state.

#include "robotlegs/Command.h"

class CommunicatorsModel;

namespace Flash
{
class Event;
}

class ConnectionStateChangedEvent;

class NotifyCommunicatorsOfConnectionStateChangedCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    NotifyCommunicatorsOfConnectionStateChangedCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    CommunicatorsModel* communicators;
    const ConnectionStateChangedEvent& event;
};
