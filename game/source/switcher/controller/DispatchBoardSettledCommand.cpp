#include "switcher/controller/DispatchBoardSettledCommand.h"

#include "wexmoorcommon/flash/IEventDispatcher.h"
#include "switcher/event/BoardSettledEvent.h"

void DispatchBoardSettledCommand::Execute()
{
    if (dispatcher != nullptr)
        dispatcher->DispatchEvent(BoardSettledEvent(BoardSettledEvent::BOARD_SETTLED));
}
