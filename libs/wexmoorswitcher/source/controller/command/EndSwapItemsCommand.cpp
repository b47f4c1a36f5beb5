#include "genericswitcher/controller/command/EndSwapItemsCommand.h"

#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

namespace GenericSwitcher
{
EndSwapItemsCommand::EndSwapItemsCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), board(locator.Resolve<IBoardModel>())
{
}

void EndSwapItemsCommand::Execute()
{
    // A failed shuffle ends the level from inside this call, before the move ends.
    if (!board->HasPossibleSwaps())
        board->ShuffleItems();
    board->ClearBoardSnapshot();
    dispatcher->DispatchEvent(PlayerMoveEvent(PlayerMoveEvent::ENDING, PlayerMoveEvent::SWAP));
}
} // namespace GenericSwitcher
