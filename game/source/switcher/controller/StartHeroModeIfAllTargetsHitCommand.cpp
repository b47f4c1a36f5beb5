/*
 * Switches the level to hero mode when a swap or a booster has met all requirements and a move is
 * still available. Each condition that does not hold ends the command without touching the model.
 */
#include "switcher/controller/StartHeroModeIfAllTargetsHitCommand.h"

#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/model/IGameRules.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/PlayerMovesModel.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/model/IHeroModeModel.h"

StartHeroModeIfAllTargetsHitCommand::StartHeroModeIfAllTargetsHitCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , level(locator.Resolve<GenericSwitcher::ISwitcherLevel>())
    , playerMovesModel(locator.Resolve<GenericSwitcher::PlayerMovesModel>())
    , gameRules(locator.Resolve<GenericSwitcher::IGameRules>())
    , heroModeModel(locator.Resolve<IHeroModeModel>())
{
}

void StartHeroModeIfAllTargetsHitCommand::Execute()
{
    if (level == nullptr || playerMovesModel == nullptr || gameRules == nullptr || heroModeModel == nullptr)
        return;
    // The bound is inclusive: the level whose id equals the constant has no hero mode, the one
    // after it does.
    if (level->GetId() <= LAST_LEVEL_WITHOUT_HERO_MODE)
        return;
    const int moveType = playerMovesModel->GetCurrentMoveType();
    if (moveType != GenericSwitcher::PlayerMoveEvent::SWAP && moveType != GenericSwitcher::PlayerMoveEvent::BOOSTER)
        return;
    // Met requirements alone are not enough: with no move available the mode stays off.
    if (!gameRules->HasMetAllRequirementsForLevel() || !gameRules->IsMoveAvailable())
        return;
    heroModeModel->SetInHeroMode();
}
