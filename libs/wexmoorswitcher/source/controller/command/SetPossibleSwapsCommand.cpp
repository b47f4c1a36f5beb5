#include "controller/command/SetPossibleSwapsCommand.h"

#include "model/PossibleSwap.h"
#include "model/PossibleSwapsModel.h"
#include "model/board/IBoardModel.h"
#include "robotlegs/ServiceLocator.h"

namespace GenericSwitcher
{
SetPossibleSwapsCommand::SetPossibleSwapsCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), board(locator.Resolve<IBoardModel>()), possibleSwaps(locator.Resolve<PossibleSwapsModel>())
{
}

void SetPossibleSwapsCommand::Execute()
{
    possibleSwaps->SetPossibleSwaps(board->GetPossibleSwaps());
}
} // namespace GenericSwitcher
