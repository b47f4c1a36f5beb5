#include "shell/controller/StartLevelIfBossPowerupBuyCompleteCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/event/StartLevelEvent.h"
#include "shell/model/BossDifficultySelectionModel.h"
#include "shell/model/BossPowerUpProductMappingModel.h"
#include "shell/service/DerarServiceProductPackageEvent.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

StartLevelIfBossPowerupBuyCompleteCommand::StartLevelIfBossPowerupBuyCompleteCommand(Robotlegs::ServiceLocator& locator,
                                                                                     const Flash::Event& event)
    : Robotlegs::Command(locator)
    , selection(locator.Resolve<BossDifficultySelectionModel>())
    , powerUps(locator.Resolve<BossPowerUpProductMappingModel>())
    , package(static_cast<const DerarServiceProductPackageEvent&>(event).GetProductPackageType())
{
}

void StartLevelIfBossPowerupBuyCompleteCommand::Execute()
{
    if (selection == nullptr || powerUps == nullptr || !powerUps->IsProductPackageTypeABossPowerUp(package))
        return;
    dispatcher->DispatchEvent(StartLevelEvent(StartLevelEvent::START_LEVEL, selection->GetLevelId()));
}
