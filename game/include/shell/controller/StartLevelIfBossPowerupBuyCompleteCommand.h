#pragma once
// A bought boss power-up starts the boss level waiting for it; other purchases start nothing.

#include "robotlegs/Command.h"
#include "vedozorari-common/items/ProductPackageType.h"

class BossDifficultySelectionModel;
class BossPowerUpProductMappingModel;

namespace Flash
{
class Event;
}

class StartLevelIfBossPowerupBuyCompleteCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    StartLevelIfBossPowerupBuyCompleteCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    BossDifficultySelectionModel* selection;
    BossPowerUpProductMappingModel* powerUps;
    Vedozorari::ProductPackageType package;
};
