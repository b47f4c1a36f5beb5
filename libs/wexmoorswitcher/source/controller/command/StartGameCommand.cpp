#include "controller/command/StartGameCommand.h"

#include "event/GameEvent.h"
#include "event/GameTurnEvent.h"
#include "flash/IEventDispatcher.h"
#include "model/GameResultEnum.h"
#include "model/IGameFailureResults.h"
#include "robotlegs/ServiceLocator.h"

namespace GenericSwitcher
{
StartGameCommand::StartGameCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), failureResults(locator.Resolve<IGameFailureResults>())
{
}

void StartGameCommand::Execute()
{
    if (failureResults->GetGameFailureResults().GetSize() > 0)
        return;
    dispatcher->DispatchEvent(GameEvent(GameEvent::GAME_STARTED));
    dispatcher->DispatchEvent(GameTurnEvent(GameTurnEvent::NEW_TURN));
}
} // namespace GenericSwitcher
