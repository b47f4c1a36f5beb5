#pragma once
// Tells the screens that a purchase completed.

#include "robotlegs/Command.h"

class CommunicatorsModel;

namespace Flash
{
class Event;
}

class DerarServiceProductPackageEvent;

class NotifyCommunicatorsOfBuyCompletedCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    NotifyCommunicatorsOfBuyCompletedCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    CommunicatorsModel* communicators;
    const DerarServiceProductPackageEvent& event;
};
