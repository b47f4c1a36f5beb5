/*
 * Turns a drag into a swap attempt between the selected piece and its neighbour in the direction
 * of the drag. The event supplies only the direction here; the piece being moved is the board's
 * current selection. If no unlocked swappable lies in that direction, nothing is sent and the
 * selection stays.
 */
#include "genericswitcher/controller/command/HandleSwappableDraggedCommand.h"

#include "genericswitcher/event/SwapEvent.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

namespace GenericSwitcher
{
HandleSwappableDraggedCommand::HandleSwappableDraggedCommand(Robotlegs::ServiceLocator& locator,
                                                             const Flash::Event& event)
    : Robotlegs::Command(locator)
    , board(locator.Resolve<IBoardModel>())
    , event(static_cast<const SwappableDraggedEvent&>(event))
{
}

void HandleSwappableDraggedCommand::Execute()
{
    const SP<SwappableFacet> selected = board->GetSelectedSwappable();
    if (selected.IsNull())
        return;
    const TileCoordinates cell = selected->GetTileCoordinates();
    const unsigned int column = cell.GetColumn();
    const unsigned int row = cell.GetRow();
    // Unsigned: the cell left of column 0 wraps far off the board and is refused there.
    struct SNeighbour
    {
        bool named;
        unsigned int column;
        unsigned int row;
    };
    const SNeighbour neighbours[] = {
        {event.IsLeft(), column - 1, row},
        {event.IsRight(), column + 1, row},
        {event.IsUp(), column, row - 1},
        {event.IsDown(), column, row + 1},
    };
    SP<SwappableFacet> target;
    for (const SNeighbour& neighbour : neighbours)
    {
        // The first named direction that lands on the board wins, in the order left, right, up,
        // down. A drag named both left and up from column 0, row 3 skips the left cell, whose
        // column wrapped to 4294967295, and takes column 0, row 2.
        if (neighbour.named && board->IsTilePositionOnBoard(neighbour.column, neighbour.row))
        {
            target = board->GetSwappableAtTilePosition(neighbour.column, neighbour.row);
            // The search ends here even if the cell holds no swappable; the null test below then
            // drops the drag.
            break;
        }
    }
    if (target.IsNull() || board->IsBoardObjectLocked(target))
        return;
    board->UnselectSwappable();
    dispatcher->DispatchEvent(SwapEvent(SwapEvent::TRY_SWAP, target, selected));
}
} // namespace GenericSwitcher
