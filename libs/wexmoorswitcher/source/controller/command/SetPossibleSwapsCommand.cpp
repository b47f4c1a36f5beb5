/*
 * Refreshes the stored possible swaps from the present state of the board.
 */
#include "genericswitcher/controller/command/SetPossibleSwapsCommand.h"

#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/PossibleSwapsModel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "robotlegs/ServiceLocator.h"

namespace GenericSwitcher
{
SetPossibleSwapsCommand::SetPossibleSwapsCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , board(locator.Resolve<IBoardModel>())
    , possibleSwaps(locator.Resolve<PossibleSwapsModel>())
{
}

void SetPossibleSwapsCommand::Execute()
{
    // The old swaps must go before the new ones are set; in the other order this call would
    // discard the fresh list.
    possibleSwaps->LetGoOfPossibleSwaps();
    possibleSwaps->SetPossibleSwaps(board->GetPossibleSwaps());
}
} // namespace GenericSwitcher
