/*
 * Settles the outcome of buying a boss power-up. The package in the event is looked up to find its
 * boss level and difficulty. A failed purchase only ends the wait for that package, a paid one
 * that the selection model is waiting for starts the level, and a paid one that nobody waits for
 * is refunded through the backend. The awaited package in the selection model, set to 0 for no
 * wait, tells these last two apart.
 */
#include "shell/controller/StartLevelIfBossPowerupBuyCompleteCommand.h"

#include "boss/model/BossDifficultySelectionEnum.h"
#include "core/base/CLog.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/event/StartLevelEvent.h"
#include "shell/model/BossDifficultySelectionModel.h"
#include "shell/model/BossPowerUpProductMappingModel.h"
#include "shell/service/DerarServiceProductPackageEvent.h"
#include "shell/service/IDerarService.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

const char* const StartLevelIfBossPowerupBuyCompleteCommand::REFUND_DETAILS = "BOSS_POWER_UP_REFUND";

StartLevelIfBossPowerupBuyCompleteCommand::StartLevelIfBossPowerupBuyCompleteCommand(Robotlegs::ServiceLocator& locator,
                                                                                     const Flash::Event& event)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , selection(locator.Resolve<BossDifficultySelectionModel>())
    , powerUps(locator.Resolve<BossPowerUpProductMappingModel>())
    , package(static_cast<const DerarServiceProductPackageEvent&>(event).GetProductPackageType())
    , failed(event.GetType() == DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED)
{
}

void StartLevelIfBossPowerupBuyCompleteCommand::Execute()
{
    unsigned int levelId = 0;
    const BossDifficultySelectionEnum* difficulty = nullptr;
    // Packages that are not boss power-ups end here; for the others the lookup also fills in the
    // level and difficulty used below.
    if (powerUps == nullptr || !powerUps->FindBossPowerUp(package, levelId, difficulty))
        return;
    if (failed)
    {
        // A failure of one package must leave a wait for another package in place.
        if (selection != nullptr && selection->GetAwaitedPackage() == package)
            selection->Await(0);
        return;
    }
    // Package and level must both match: a payment for the awaited package whose level is not the
    // selected one goes on to the refund.
    if (selection != nullptr && selection->GetAwaitedPackage() == package && selection->GetLevelId() == levelId)
    {
        // Ended before the start event goes out, so a repeated completion of this package no
        // longer counts as awaited.
        selection->Await(0);
        CLog::Info("Boss level %u: its %s difficulty is paid for; the level starts", levelId, difficulty->GetName());
        if (derar != nullptr)
            derar->KeepPaidLevelStart(package, levelId);
        dispatcher->DispatchEvent(StartLevelEvent(StartLevelEvent::START_LEVEL, levelId));
        return;
    }
    // A charge nobody waits for: one settled by the balances after the run that paid was ended
    // before its level started. No level starts behind the player's back (nor takes a life); what
    // the charge was kept as costing goes back, whatever the price is now.
    const int beans = derar != nullptr ? derar->RefundLastCharge(package, REFUND_DETAILS) : 0;
    // A missing service also gives 0, so it ends in the same error as an unknown cost.
    if (beans <= 0)
    {
        CLog::Error("Boss level %u: its %s difficulty was paid for and never started, and what it cost is unknown; "
                    "nothing is given back",
                    levelId, difficulty->GetName());
        return;
    }
    CLog::Info("Boss level %u: the %d beans paid for its %s difficulty, whose level never started, are given back",
               levelId, beans, difficulty->GetName());
}
