/*
 * Limits the base command to moves made by a swap or a booster. Execute tests the current move
 * type and then leaves the whole transformation to the base class, which has its own checks for
 * missing objects.
 */
#include "switcher/controller/TransformItemIfSharingTileWithTransformerComponentDueToPlayerMoveEndedCommand.h"

#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/model/PlayerMovesModel.h"
#include "robotlegs/ServiceLocator.h"

TransformItemIfSharingTileWithTransformerComponentDueToPlayerMoveEndedCommand::
    TransformItemIfSharingTileWithTransformerComponentDueToPlayerMoveEndedCommand(Robotlegs::ServiceLocator& locator)
    : TransformItemIfSharingTileWithTransformerComponentCommand(locator)
    , playerMovesModel(locator.Resolve<GenericSwitcher::PlayerMovesModel>())
{
}

bool TransformItemIfSharingTileWithTransformerComponentDueToPlayerMoveEndedCommand::IsValidMove() const
{
    // Without the moves model the kind of move is unknown, and an unknown move transforms nothing.
    if (playerMovesModel == nullptr)
        return false;
    const int moveType = playerMovesModel->GetCurrentMoveType();
    return moveType == GenericSwitcher::PlayerMoveEvent::SWAP || moveType == GenericSwitcher::PlayerMoveEvent::BOOSTER;
}

void TransformItemIfSharingTileWithTransformerComponentDueToPlayerMoveEndedCommand::Execute()
{
    if (IsValidMove())
        TransformItemIfSharingTileWithTransformerComponentCommand::Execute();
}
