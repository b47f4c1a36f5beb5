#include "switcher/controller/DispatchAllPassesDoneEventCommand.h"

#include "wexmoorcommon/flash/IEventDispatcher.h"
#include "switcher/event/AllPassesDoneEvent.h"

DispatchAllPassesDoneEventCommand::DispatchAllPassesDoneEventCommand(Robotlegs::ServiceLocator& locator) : Robotlegs::Command(locator)
{
}

void DispatchAllPassesDoneEventCommand::Execute()
{
    if (dispatcher != nullptr)
        dispatcher->DispatchEvent(AllPassesDoneEvent(AllPassesDoneEvent::ALL_PASSES_DONE));
}
