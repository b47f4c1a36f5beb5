/*
 * Takes collectible pieces off the board when they share a cell with a collection point. The cells
 * of the collection points are gathered, sorted and freed of duplicates, and then at most one
 * collectible is removed from each. The removed pieces go out in two events with the same list,
 * collected first and removed second, and both are sent even when the list is empty.
 */
#include "genericswitcher/controller/command/CheckCollectibleBoardObjectsCommand.h"

#include "genericswitcher/event/BoardObjectsCollectedEvent.h"
#include "genericswitcher/event/BoardObjectsRemovedEvent.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/model/facet/CollectibleFacet.h"
#include "genericswitcher/model/facet/CollectionPointFacet.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

#include <algorithm>
#include <vector>

namespace GenericSwitcher
{
CheckCollectibleBoardObjectsCommand::CheckCollectibleBoardObjectsCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), board(locator.Resolve<IBoardModel>())
{
}

void CheckCollectibleBoardObjectsCommand::Execute()
{
    CVector<SP<BoardObjectFacet>> collected;
    // Only a cell with a collection point can collect, so the board is walked through its
    // collection points, most levels having none, instead of cell by cell.
    const CVector<SP<CollectionPointFacet>>& points =
        board->GetFacetManager().GetFacetTypeInstancesNonConst<CollectionPointFacet>();
    if (points.GetSize() > 0)
    {
        const unsigned int columns = board->GetNumberOfColumns();
        const unsigned int rows = board->GetNumberOfRows();
        // Column by column, each from the top: the order in which the cells are collected.
        std::vector<unsigned long long> cells;
        for (const SP<CollectionPointFacet>& point : points)
        {
            const TileCoordinates cell = point->GetTileCoordinates();
            // Points off the board are dropped. The column goes into the high 32 bits and the row
            // into the low ones, so a plain sort orders by column and then by row: cell (0, 7)
            // becomes 7 and cell (1, 0) becomes 4294967296, which comes after it.
            if (cell.GetColumn() < columns && cell.GetRow() < rows)
                cells.push_back((static_cast<unsigned long long>(cell.GetColumn()) << 32) | cell.GetRow());
        }
        std::sort(cells.begin(), cells.end());
        // std::unique drops only equal neighbours, so it relies on the sort above. Without it a
        // cell with two collection points would be visited twice and could lose two collectibles
        // in one run.
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
        for (unsigned long long key : cells)
        {
            const CVector<SP<BoardObjectFacet>> cell = board->GetBoardObjectsAtTilePosition(
                static_cast<unsigned int>(key >> 32), static_cast<unsigned int>(key & 0xFFFFFFFFu));
            // A collection point alone in its cell has nothing to collect.
            if (cell.GetSize() < 2)
                continue;
            const SP<BoardObjectFacet> collectible = AttemptGetDropDownItems(cell);
            if (collectible.IsNull())
                continue;
            board->RemoveBoardObject(collectible);
            collected.PushBack(collectible);
        }
    }
    dispatcher->DispatchEvent(BoardObjectsCollectedEvent(BoardObjectsCollectedEvent::COLLECTED, collected));
    dispatcher->DispatchEvent(BoardObjectsRemovedEvent(BoardObjectsRemovedEvent::REMOVED, collected));
}

// Returns the first collectible in the order of the cell's list, or null if the cell lacks a
// collection point or a collectible. The point may stand anywhere in the list, hence two separate
// walks.
SP<BoardObjectFacet>
CheckCollectibleBoardObjectsCommand::AttemptGetDropDownItems(const CVector<SP<BoardObjectFacet>>& cell)
{
    bool hasCollectionPoint = false;
    for (const SP<BoardObjectFacet>& boardObject : cell)
    {
        if (CollectionPointFacet::EntityConformsToFacet(boardObject->GetEntity()))
        {
            hasCollectionPoint = true;
            break;
        }
    }
    if (!hasCollectionPoint)
        return SP<BoardObjectFacet>();
    for (const SP<BoardObjectFacet>& boardObject : cell)
    {
        if (CollectibleFacet::EntityConformsToFacet(boardObject->GetEntity()))
            return boardObject;
    }
    return SP<BoardObjectFacet>();
}
} // namespace GenericSwitcher
