/*
 * Turns the difficulty chosen for a boss level into either a free start or a purchase. The choice
 * is stored first; HARD then starts the level at once, while any other difficulty asks for its
 * power-up package to be bought and does not start the level here.
 */
#include "shell/controller/HandleBossDifficultySelectedCommand.h"

#include "boss/model/BossDifficultySelectionEnum.h"
#include "boss/view/BossEvent.h"
#include "core/base/CLog.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shared/model/ProductPlacement.h"
#include "shell/event/StartLevelEvent.h"
#include "shell/model/BossDifficultySelectionModel.h"
#include "shell/model/BossPowerUpProductMappingModel.h"
#include "shell/service/IDerarService.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

HandleBossDifficultySelectedCommand::HandleBossDifficultySelectedCommand(Robotlegs::ServiceLocator& locator,
                                                                         const Flash::Event& event)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , selection(locator.Resolve<BossDifficultySelectionModel>())
    , powerUps(locator.Resolve<BossPowerUpProductMappingModel>())
    , levelId(static_cast<const BossEvent&>(event).levelId)
    , difficulty(static_cast<const BossEvent&>(event).difficulty)
{
}

void HandleBossDifficultySelectedCommand::Execute()
{
    // The event may carry no difficulty; the code below dereferences it, so the command stops
    // here.
    if (difficulty == nullptr)
    {
        CLog::Error("HandleBossDifficultySelectedCommand: no difficulty chosen for level %u; nothing starts", levelId);
        return;
    }
    if (selection != nullptr)
        selection->Set(levelId, difficulty);
    // Difficulties are compared by id, so a different object with the same id also counts as HARD.
    if (difficulty->GetId() == BossDifficultySelectionEnum::HARD.GetId())
    {
        if (derar != nullptr)
            derar->FreeBossOptionSelected(levelId);
        dispatcher->DispatchEvent(StartLevelEvent(StartLevelEvent::START_LEVEL, levelId));
        return;
    }
    // Without the mapping model the package is 0, and the purchase request still goes out with
    // that number.
    const Vedozorari::ProductPackageType package =
        powerUps != nullptr ? powerUps->GetProductPackageId(levelId, *difficulty) : 0;
    CLog::Info("Boss level %u: the %s difficulty is chosen; its power-up %d is bought", levelId, difficulty->GetName(),
               package);
    // The awaited package is noted before the purchase event is sent, so it is in place for
    // whatever that event sets off.
    if (selection != nullptr)
        selection->Await(package);
    const SP<ProductPlacement> placement(new ProductPlacement(ProductPlacement::PRE, static_cast<int>(levelId)));
    dispatcher->DispatchEvent(BuyProductPackageEvent(BuyProductPackageEvent::TRY_BUY, package, placement));
}
