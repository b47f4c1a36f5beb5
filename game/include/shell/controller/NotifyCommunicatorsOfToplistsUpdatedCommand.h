#pragma once
// Hands every cached level toplist to the screens that show toplists; levels without one are
// skipped.

#include "robotlegs/Command.h"

class CommunicatorsModel;
class IDerarService;
class ILevelsModel;

class NotifyCommunicatorsOfToplistsUpdatedCommand : public Robotlegs::Command
{
public:
    explicit NotifyCommunicatorsOfToplistsUpdatedCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    CommunicatorsModel* communicators;
    IDerarService* derar;
    ILevelsModel* levels;
};
