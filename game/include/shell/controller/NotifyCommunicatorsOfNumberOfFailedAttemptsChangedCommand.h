#pragma once
// Tells the screens how often the last level has failed in a row.

#include "robotlegs/Command.h"

class CommunicatorsModel;
class AttemptsModel;

class NotifyCommunicatorsOfNumberOfFailedAttemptsChangedCommand : public Robotlegs::Command
{
public:
    explicit NotifyCommunicatorsOfNumberOfFailedAttemptsChangedCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    CommunicatorsModel* communicators;
    AttemptsModel* attempts;
};
