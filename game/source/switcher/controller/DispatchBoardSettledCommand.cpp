/*
 * Announces that the board has settled, with an event built from its type alone.
 */
#include "switcher/controller/DispatchBoardSettledCommand.h"

#include "switcher/event/BoardSettledEvent.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

void DispatchBoardSettledCommand::Execute()
{
    if (dispatcher != nullptr)
        dispatcher->DispatchEvent(BoardSettledEvent(BoardSettledEvent::BOARD_SETTLED));
}
