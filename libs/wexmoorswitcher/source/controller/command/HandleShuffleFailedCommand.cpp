/*
 * Ends the game after a failed shuffle. The reason goes into the failure results before the event
 * is sent, because the commands that start a game or finish a move look there before opening
 * another turn.
 */
#include "controller/command/HandleShuffleFailedCommand.h"

#include "event/GameEvent.h"
#include "flash/IEventDispatcher.h"
#include "model/GameResultEnum.h"
#include "model/IGameFailureResults.h"
#include "robotlegs/ServiceLocator.h"

namespace GenericSwitcher
{
HandleShuffleFailedCommand::HandleShuffleFailedCommand(Robotlegs::ServiceLocator& locator, const Flash::Event&)
    : Robotlegs::Command(locator), failureResults(locator.Resolve<IGameFailureResults>())
{
}

void HandleShuffleFailedCommand::Execute()
{
    failureResults->AppendGameFailureResult(GameResultEnum::FINISHED_FAILURE_REASON_SHUFFLE_FAILED);
    dispatcher->DispatchEvent(GameEvent(GameEvent::GAME_ENDED));
}
} // namespace GenericSwitcher
