#pragma once
// Packs the recorded progress into one object for the listening screens and clears the record.
// With no screen listening the record waits for the next notification.

#include "robotlegs/Command.h"

class CommunicatorsModel;

class NotifyCommunicatorsOfRecentProgressionCommand : public Robotlegs::Command
{
public:
    explicit NotifyCommunicatorsOfRecentProgressionCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    CommunicatorsModel* communicators;
};
