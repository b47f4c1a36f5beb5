/*
 * Announces that the player's move has ended, and passes on which type of move it was.
 */
#include "switcher/controller/DispatchPlayerMoveEndedCommand.h"

#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/model/PlayerMovesModel.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

DispatchPlayerMoveEndedCommand::DispatchPlayerMoveEndedCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), playerMovesModel(locator.Resolve<GenericSwitcher::PlayerMovesModel>())
{
}

void DispatchPlayerMoveEndedCommand::Execute()
{
    if (dispatcher == nullptr || playerMovesModel == nullptr)
        return;
    // The type is read when the command runs, not when it is built, so the model must still hold
    // the ending move at this point.
    const GenericSwitcher::PlayerMoveEvent::EType moveType =
        static_cast<GenericSwitcher::PlayerMoveEvent::EType>(playerMovesModel->GetCurrentMoveType());
    dispatcher->DispatchEvent(GenericSwitcher::PlayerMoveEvent(GenericSwitcher::PlayerMoveEvent::ENDED, moveType));
}
