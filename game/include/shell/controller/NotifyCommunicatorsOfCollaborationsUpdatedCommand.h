#pragma once
// Hands the shell's collaborations to the screens that show them.

#include "robotlegs/Command.h"

class CommunicatorsModel;
class ICollaborationModel;

class NotifyCommunicatorsOfCollaborationsUpdatedCommand : public Robotlegs::Command
{
public:
    explicit NotifyCommunicatorsOfCollaborationsUpdatedCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    CommunicatorsModel* communicators;
    ICollaborationModel* collaborations;
};
