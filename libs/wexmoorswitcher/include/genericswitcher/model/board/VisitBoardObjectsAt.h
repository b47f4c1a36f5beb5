#pragma once
// The objects of one cell, in board order, handed to a visitor without a list made for them:
// from the cell index while it holds, otherwise from the board's own answer. The visitor must
// not add, remove or move objects; it may note them for a change made after the walk.

#include "genericswitcher/model/board/BoardCellIndex.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/model/facet/FacetManager.h"

namespace GenericSwitcher
{
template <typename Visit>
void VisitBoardObjectsAt(IBoardModel& board, unsigned int column, unsigned int row, Visit&& visit)
{
    const BoardCellIndex& index = board.GetFacetManager().GetCellIndex();
    if (index.IsReliable())
    {
        for (int entry = index.GetFirstAt(column, row); entry >= 0; entry = index.GetNextAt(entry))
            visit(index.GetEntry(entry).boardObject);
        return;
    }
    for (const SP<BoardObjectFacet>& object : board.GetBoardObjectsAtTilePosition(column, row))
        visit(object);
}
} // namespace GenericSwitcher
