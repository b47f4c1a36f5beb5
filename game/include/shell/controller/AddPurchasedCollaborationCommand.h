#pragma once
// A bought collaboration unlock fills the current collaboration's slots at the game services;
// the current collaboration is then forgotten.

#include "robotlegs/Command.h"

class ICollaborationModel;
class IDerarService;

class AddPurchasedCollaborationCommand : public Robotlegs::Command
{
public:
    explicit AddPurchasedCollaborationCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    ICollaborationModel* collaborations;
    IDerarService* derar;
};
