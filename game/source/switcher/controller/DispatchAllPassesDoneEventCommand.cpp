/*
 * Announces that all passes are done. The event is built from its type alone, and without a
 * dispatcher the command does nothing.
 */
#include "switcher/controller/DispatchAllPassesDoneEventCommand.h"

#include "switcher/event/AllPassesDoneEvent.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

DispatchAllPassesDoneEventCommand::DispatchAllPassesDoneEventCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
{
}

void DispatchAllPassesDoneEventCommand::Execute()
{
    if (dispatcher != nullptr)
        dispatcher->DispatchEvent(AllPassesDoneEvent(AllPassesDoneEvent::ALL_PASSES_DONE));
}
