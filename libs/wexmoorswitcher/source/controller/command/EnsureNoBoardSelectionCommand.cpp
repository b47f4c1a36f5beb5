/*
 * Clears the board's selection if there is one; with nothing selected the board is left alone, so
 * UnselectSwappable is called only when there is a piece to unselect.
 */
#include "genericswitcher/controller/command/EnsureNoBoardSelectionCommand.h"

#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "robotlegs/ServiceLocator.h"

namespace GenericSwitcher
{
EnsureNoBoardSelectionCommand::EnsureNoBoardSelectionCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), board(locator.Resolve<IBoardModel>())
{
}

void EnsureNoBoardSelectionCommand::Execute()
{
    if (!board->GetSelectedSwappable().IsNull())
        board->UnselectSwappable();
}
} // namespace GenericSwitcher
