#pragma once
// A boss difficulty chosen: the free hard fight starts at once, the others first buy the
// difficulty's power-up for the level.

#include "robotlegs/Command.h"

class BossDifficultySelectionEnum;
class BossDifficultySelectionModel;
class BossPowerUpProductMappingModel;
class IDerarService;

namespace Flash
{
class Event;
}

class HandleBossDifficultySelectedCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    HandleBossDifficultySelectedCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    IDerarService* derar;
    BossDifficultySelectionModel* selection;
    BossPowerUpProductMappingModel* powerUps;
    unsigned int levelId;
    const BossDifficultySelectionEnum* difficulty;
};
