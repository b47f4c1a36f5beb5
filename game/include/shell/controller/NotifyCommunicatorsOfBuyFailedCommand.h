#pragma once
// Tells the screens that a purchase failed at the game services, so that a dialog that waits for
// its outcome answers again.

#include "robotlegs/Command.h"

class CommunicatorsModel;

namespace Flash
{
class Event;
}

class DerarServiceProductPackageEvent;

class NotifyCommunicatorsOfBuyFailedCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    NotifyCommunicatorsOfBuyFailedCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    CommunicatorsModel* communicators;
    const DerarServiceProductPackageEvent& event;
};
