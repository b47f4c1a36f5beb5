#pragma once
// A bought boss power-up starts the boss level waiting for it; one that no level waits for (its
// run ended before the level started, and the balances settled it later) gives its beans back.
// A failed one is waited for no longer. Other purchases start nothing.

#include "robotlegs/Command.h"
#include "vedozorari-common/items/ProductPackageType.h"

class BossDifficultySelectionModel;
class IDerarService;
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

    // The details of the payout that gives the beans back.
    static const char* const REFUND_DETAILS;

private:
    IDerarService* derar;
    BossDifficultySelectionModel* selection;
    BossPowerUpProductMappingModel* powerUps;
    Vedozorari::ProductPackageType package;
    bool failed;
};
