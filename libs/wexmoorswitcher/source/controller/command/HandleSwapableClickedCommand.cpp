/*
 * Turns a click on a piece into a selection, a deselection or a swap attempt. With nothing
 * selected the click selects the piece, on the selected piece it deselects, next to it it asks for
 * a swap, and elsewhere it moves the selection. Locked pieces can be neither selected nor swapped
 * this way.
 */
#include "genericswitcher/controller/command/HandleSwapableClickedCommand.h"

#include "genericswitcher/event/SwapEvent.h"
#include "genericswitcher/event/SwappableClickedEvent.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

namespace GenericSwitcher
{
HandleSwapableClickedCommand::HandleSwapableClickedCommand(Robotlegs::ServiceLocator& locator,
                                                           const Flash::Event& event)
    : Robotlegs::Command(locator)
    , board(locator.Resolve<IBoardModel>())
    , clicked(static_cast<const SwappableClickedEvent&>(event).GetClickedSwappable())
{
}

void HandleSwapableClickedCommand::Execute()
{
    if (clicked.IsNull())
        return;
    const SP<SwappableFacet> selected = board->GetSelectedSwappable();
    const bool locked = board->IsBoardObjectLocked(clicked);
    if (selected.IsNull())
    {
        if (!locked)
            board->SelectSwappable(clicked);
        return;
    }
    if (clicked->ReferencesSameEntityAs(*selected))
    {
        board->UnselectSwappable();
        return;
    }
    if (board->AreTileCoordinatesAdjacent(clicked->GetTileCoordinates(), selected->GetTileCoordinates()))
    {
        // A click on a locked neighbour is ignored and the earlier selection stays.
        if (locked)
            return;
        // Cleared before the event, so the swap attempt begins with no piece selected, whatever
        // its outcome.
        board->UnselectSwappable();
        dispatcher->DispatchEvent(SwapEvent(SwapEvent::TRY_SWAP, clicked, selected));
        return;
    }
    if (!locked)
        board->SelectSwappable(clicked);
}
} // namespace GenericSwitcher
