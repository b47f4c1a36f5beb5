/*
 * Adds MOVES_ADDED to the player's remaining moves when applied, and does nothing if no moves
 * model was resolved.
 */
#include "switcher/model/effect/AddMovesBoosterEffect.h"

#include "genericswitcher/model/PlayerMovesModel.h"
#include "robotlegs/ServiceLocator.h"

AddMovesBoosterEffect::AddMovesBoosterEffect(Robotlegs::ServiceLocator& locator)
    : playerMovesModel(locator.Resolve<GenericSwitcher::PlayerMovesModel>())
{
}

void AddMovesBoosterEffect::Apply(unsigned int)
{
    if (playerMovesModel != nullptr)
        playerMovesModel->AddNumberOfMovesLeft(MOVES_ADDED);
}
