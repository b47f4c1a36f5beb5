#pragma once
// After every valid swap the modifiers raise the crops in their cells again; booster moves and
// refused swaps raise nothing.

#include "switcher/controller/AddBonusQuantityCommonCommandBase.h"

namespace GenericSwitcher
{
class PlayerMovesModel;
}

class AddBonusQuantityIfSharingTileWithBonusQuantityModifierDueToSwapCommand : public AddBonusQuantityCommonCommandBase
{
public:
    explicit AddBonusQuantityIfSharingTileWithBonusQuantityModifierDueToSwapCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    GenericSwitcher::PlayerMovesModel* playerMovesModel;
};
