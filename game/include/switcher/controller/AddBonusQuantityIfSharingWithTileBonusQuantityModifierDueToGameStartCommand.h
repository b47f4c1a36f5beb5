#pragma once
// At the start of the level the modifiers raise the crops in their cells once.

#include "switcher/controller/AddBonusQuantityCommonCommandBase.h"

class AddBonusQuantityIfSharingWithTileBonusQuantityModifierDueToGameStartCommand
    : public AddBonusQuantityCommonCommandBase
{
public:
    explicit AddBonusQuantityIfSharingWithTileBonusQuantityModifierDueToGameStartCommand(
        Robotlegs::ServiceLocator& locator);

    void Execute() override;
};
