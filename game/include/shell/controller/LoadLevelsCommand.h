#pragma once
// Loads the levels; their loading-complete event is handled before this returns.

#include "robotlegs/Command.h"

class LevelLoadingService;

class LoadLevelsCommand : public Robotlegs::Command
{
public:
    explicit LoadLevelsCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    LevelLoadingService* loading;
};
