#include "switcher/controller/PerformStealsCommand.h"

#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "switcher/event/StealEvent.h"
#include "switcher/model/facet/StealFacet.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

PerformStealsCommand::PerformStealsCommand(Robotlegs::ServiceLocator& locator,
                                           const GenericSwitcher::PlayerMoveEvent& event,
                                           Robotlegs::AsyncCommandManager::AsyncCreationToken& token)
    : Robotlegs::AsyncCommand(locator, token), moveType(event.moveType)
{
}

void PerformStealsCommand::Execute()
{
    // No steal creature comes onto the board yet, so the phase has nothing to do for any move.
    CompleteCommand();
}

void PerformStealsCommand::Update() {}

void PerformStealsCommand::OnCommandComplete()
{
    if (dispatcher != nullptr)
        dispatcher->DispatchEvent(
            StealEvent(StealEvent::STEALS_DONE, SP<StealFacet>(), SP<GenericSwitcher::BoardObjectFacet>()));
}
