#pragma once
// Records what changed on every level and episode since the shell's models were last synchronised;
// runs before the synchronisation that overwrites them.

#include "robotlegs/Command.h"

class IDerarService;
class ILevelsModel;
class RecentProgressionModel;

class UpdateRecentLevelProgressionCommand : public Robotlegs::Command
{
public:
    explicit UpdateRecentLevelProgressionCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    IDerarService* derar;
    ILevelsModel* levels;
    RecentProgressionModel* progression;
};
