/*
 * Ends the game when the board could not be created, by recording the failure reason and then
 * announcing the end.
 */
#include "genericswitcher/controller/command/HandleBoardCreationFailedCommand.h"

#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/model/GameResultEnum.h"
#include "genericswitcher/model/IGameFailureResults.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

namespace GenericSwitcher
{
HandleBoardCreationFailedCommand::HandleBoardCreationFailedCommand(Robotlegs::ServiceLocator& locator,
                                                                   const Flash::Event&)
    : Robotlegs::Command(locator), failureResults(locator.Resolve<IGameFailureResults>())
{
}

void HandleBoardCreationFailedCommand::Execute()
{
    // Recorded before the event goes out, so that a handler of GAME_ENDED already finds the reason
    // in the failure results.
    failureResults->AppendGameFailureResult(GameResultEnum::FINISHED_FAILURE_REASON_BOARD_CREATION_FAILED);
    dispatcher->DispatchEvent(GameEvent(GameEvent::GAME_ENDED));
}
} // namespace GenericSwitcher
