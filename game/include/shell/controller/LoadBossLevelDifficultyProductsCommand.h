#pragma once
// Gives each boss level, in ascending id, its pair of power-up packages (medium, easy).
// Levels beyond the packages available get none.

#include "robotlegs/Command.h"

class BossPowerUpProductMappingModel;
class ILevelsModel;

class LoadBossLevelDifficultyProductsCommand : public Robotlegs::Command
{
public:
    explicit LoadBossLevelDifficultyProductsCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    ILevelsModel* levels;
    BossPowerUpProductMappingModel* mapping;
};
