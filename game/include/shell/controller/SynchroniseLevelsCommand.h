#pragma once
// Copies every level's backend state and toplist into the shell's levels, then the episode flags.

#include "robotlegs/Command.h"

class IDerarService;
class ILevelsModel;

class SynchroniseLevelsCommand : public Robotlegs::Command
{
public:
    explicit SynchroniseLevelsCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    IDerarService* derar;
    ILevelsModel* levels;
};
