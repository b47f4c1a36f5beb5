/*
 * Tells the Derar service that a round has started on the level named by the event.
 */
#include "shell/controller/NotifyDerarGameStartedCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/event/StartLevelEvent.h"
#include "shell/service/IDerarService.h"

// The event must be a StartLevelEvent, because the static cast does not check it.
NotifyDerarGameStartedCommand::NotifyDerarGameStartedCommand(Robotlegs::ServiceLocator& locator,
                                                             const Flash::Event& event)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , levelId(static_cast<const StartLevelEvent&>(event).GetLevelId())
{
}

void NotifyDerarGameStartedCommand::Execute()
{
    if (derar != nullptr)
        derar->StartGameRound(levelId);
}
