/*
 * Counts a player's swap towards the next drop-down item. The move type is read from the event at
 * construction, and the board generator is asked to count only if it turns out to be the drop-down
 * one.
 */
#include "genericswitcher/controller/command/DecrementMovesUntilDropDownItemIsSpawnedCommand.h"

#include "genericswitcher/model/generator/DropDownGameModeRandomBoardGenerator.h"
#include "genericswitcher/model/generator/IBoardGenerator.h"
#include "robotlegs/ServiceLocator.h"

namespace GenericSwitcher
{
DecrementMovesUntilDropDownItemIsSpawnedCommand::DecrementMovesUntilDropDownItemIsSpawnedCommand(
    Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator)
    , generator(locator.Resolve<IBoardGenerator>())
    , moveType(static_cast<const PlayerMoveEvent&>(event).moveType)
{
}

void DecrementMovesUntilDropDownItemIsSpawnedCommand::Execute()
{
    // A refused swap is announced with a move type of its own and must not shorten the wait.
    if (moveType != PlayerMoveEvent::SWAP)
        return;
    // Only the drop-down generator counts; a game may have put another one in its place.
    DropDownGameModeRandomBoardGenerator* dropDown = dynamic_cast<DropDownGameModeRandomBoardGenerator*>(generator);
    if (dropDown != nullptr)
        dropDown->DecrementMovesUntilDropDownBoardObjectIsSpawned();
}
} // namespace GenericSwitcher
