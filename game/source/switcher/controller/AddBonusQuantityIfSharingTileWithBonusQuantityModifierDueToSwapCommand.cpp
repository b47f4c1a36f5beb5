/*
 * Applies the modifiers' bonus when the current move is a swap. For every other move type, or
 * without a moves model, Execute returns before anything is raised or announced. The walk over the
 * board and the event come from the base class.
 */
#include "switcher/controller/AddBonusQuantityIfSharingTileWithBonusQuantityModifierDueToSwapCommand.h"

#include "genericswitcher/model/PlayerMovesModel.h"
#include "robotlegs/ServiceLocator.h"

AddBonusQuantityIfSharingTileWithBonusQuantityModifierDueToSwapCommand::
    AddBonusQuantityIfSharingTileWithBonusQuantityModifierDueToSwapCommand(Robotlegs::ServiceLocator& locator)
    : AddBonusQuantityCommonCommandBase(locator), playerMovesModel(locator.Resolve<GenericSwitcher::PlayerMovesModel>())
{
}

void AddBonusQuantityIfSharingTileWithBonusQuantityModifierDueToSwapCommand::Execute()
{
    if (playerMovesModel == nullptr || playerMovesModel->GetCurrentMoveType() != GenericSwitcher::PlayerMoveEvent::SWAP)
        return;
    ApplyBonusAndDispatchEventIfBonusQuantityModifiersExist();
}
