/*
 * Applies the modifiers' bonus through the base class without any condition of its own: unlike the
 * swap command, it does not ask for the current move type.
 */
#include "switcher/controller/AddBonusQuantityIfSharingWithTileBonusQuantityModifierDueToGameStartCommand.h"

AddBonusQuantityIfSharingWithTileBonusQuantityModifierDueToGameStartCommand::
    AddBonusQuantityIfSharingWithTileBonusQuantityModifierDueToGameStartCommand(Robotlegs::ServiceLocator& locator)
    : AddBonusQuantityCommonCommandBase(locator)
{
}

void AddBonusQuantityIfSharingWithTileBonusQuantityModifierDueToGameStartCommand::Execute()
{
    ApplyBonusAndDispatchEventIfBonusQuantityModifiersExist();
}
