#pragma once
// Rebuilds the shell's collaborations: a passed one shows every slot (-1 for an empty one), one
// not yet passed only its filled slots.

#include "robotlegs/Command.h"

class ICollaborationModel;
class IDerarService;

class SynchroniseCollaborationsCommand : public Robotlegs::Command
{
public:
    explicit SynchroniseCollaborationsCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    IDerarService* derar;
    ICollaborationModel* collaborations;
};
