#include "genericswitcher/controller/command/HandlePlayerMoveEndedCommand.h"

#include "core/base/CLog.h"
#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/GameTurnEvent.h"
#include "genericswitcher/model/GameResultEnum.h"
#include "genericswitcher/model/IGameFailureResults.h"
#include "genericswitcher/model/IGameRules.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

namespace GenericSwitcher
{
HandlePlayerMoveEndedCommand::HandlePlayerMoveEndedCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , gameRules(locator.Resolve<IGameRules>())
    , failureResults(locator.Resolve<IGameFailureResults>())
{
}

void HandlePlayerMoveEndedCommand::Execute()
{
    // A failed shuffle at the end of this move has ended the level already; a further turn
    // would hand the player a board that cannot be played.
    if (failureResults != nullptr && failureResults->GetGameFailureResults().GetSize() > 0)
        return;
    bool moveAvailable = false;
    if (gameRules != nullptr)
        moveAvailable = gameRules->IsMoveAvailable();
    else
        CLog::Error("HandlePlayerMoveEndedCommand: no game rules registered; the game ends");
    if (moveAvailable)
        dispatcher->DispatchEvent(GameTurnEvent(GameTurnEvent::NEW_TURN));
    else
        dispatcher->DispatchEvent(GameEvent(GameEvent::GAME_ENDING));
}
} // namespace GenericSwitcher
