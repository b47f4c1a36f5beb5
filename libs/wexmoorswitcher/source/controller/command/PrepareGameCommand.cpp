/*
 * Resets the score, the moves and the item targets, then fills the board from the level. The
 * level's board state is a flat list of cells in row order, each holding the entity ids placed
 * there. The factory turns the ids into board objects, which are handed to the board in one call.
 */
#include "genericswitcher/controller/command/PrepareGameCommand.h"

#include "core/base/CLog.h"
#include "genericswitcher/entity/IBoardObjectFactory.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/PlayerMovesModel.h"
#include "genericswitcher/model/ScoreModel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "robotlegs/ServiceLocator.h"

namespace GenericSwitcher
{
PrepareGameCommand::PrepareGameCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , level(locator.Resolve<ISwitcherLevel>())
    , factory(locator.Resolve<IBoardObjectFactory>())
    , board(locator.Resolve<IBoardModel>())
    , score(locator.Resolve<ScoreModel>())
    , playerMoves(locator.Resolve<PlayerMovesModel>())
    , itemTargetProgress(locator.Resolve<IItemTargetProgressModel>())
{
}

void PrepareGameCommand::Execute()
{
    score->Reset();
    playerMoves->Reset();
    itemTargetProgress->Reset();
    PopulateBoardModelWithBoardState();
}

void PrepareGameCommand::PopulateBoardModelWithBoardState()
{
    const CVector<CVector<unsigned int>>& boardState = level->GetBoardState();
    const unsigned int columns = board->GetNumberOfColumns();
    const unsigned int rows = board->GetNumberOfRows();
    CVector<SP<BoardObjectFacet>> boardObjects;
    if (columns == 0)
        CLog::Error("PrepareGameCommand: level %u: the board has no columns; the level's board state is not placed",
                    level->GetId());
    else if (static_cast<unsigned int>(boardState.GetSize()) > columns * rows)
        CLog::Warning(
            "PrepareGameCommand: level %u: board state of %d cells for a board of %u; the cells beyond it are left out",
            level->GetId(), boardState.GetSize(), columns * rows);
    // The column test guards the division below against zero; such a board is still started, but
    // with no objects.
    for (int i = 0; columns > 0 && i < boardState.GetSize(); ++i)
    {
        const unsigned int cell = static_cast<unsigned int>(i);
        // With 9 columns, index 20 becomes column 2, row 2.
        const TileCoordinates coordinates(cell % columns, cell / columns);
        // Cells come in row order, so the first one past the last row ends the walk: on a board of
        // 9 by 9 that is index 81, row 9.
        if (coordinates.GetRow() >= rows)
            break;
        for (unsigned int entityId : boardState[i])
        {
            // An id of 0 stands for no object and never reaches the factory.
            if (entityId == 0)
                continue;
            // The factory names the unknown id itself.
            SP<BoardObjectFacet> boardObject = factory->CreateBoardObject(entityId, coordinates);
            // An id the factory cannot build leaves out that one object; the others in the cell
            // are still placed.
            if (!boardObject.IsNull())
                boardObjects.PushBack(boardObject);
        }
    }
    board->StartWithBoardObjects(boardObjects, false);
}
} // namespace GenericSwitcher
