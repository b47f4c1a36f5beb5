/*
 * Announces the start of the game and then opens the first turn, unless a failure is already on
 * record.
 */
#include "genericswitcher/controller/command/StartGameCommand.h"

#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/GameTurnEvent.h"
#include "genericswitcher/model/GameResultEnum.h"
#include "genericswitcher/model/IGameFailureResults.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

namespace GenericSwitcher
{
StartGameCommand::StartGameCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), failureResults(locator.Resolve<IGameFailureResults>())
{
}

void StartGameCommand::Execute()
{
    // A failed board creation or shuffle has already announced the end of the game, and a turn
    // must not follow it.
    if (failureResults->GetGameFailureResults().GetSize() > 0)
        return;
    dispatcher->DispatchEvent(GameEvent(GameEvent::GAME_STARTED));
    dispatcher->DispatchEvent(GameTurnEvent(GameTurnEvent::NEW_TURN));
}
} // namespace GenericSwitcher
