#include "genericswitcher/controller/command/CheckCollectibleBoardObjectsCommand.h"

#include "genericswitcher/event/BoardObjectsCollectedEvent.h"
#include "genericswitcher/event/BoardObjectsRemovedEvent.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/model/facet/CollectibleFacet.h"
#include "genericswitcher/model/facet/CollectionPointFacet.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

namespace GenericSwitcher
{
CheckCollectibleBoardObjectsCommand::CheckCollectibleBoardObjectsCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), board(locator.Resolve<IBoardModel>())
{
}

void CheckCollectibleBoardObjectsCommand::Execute()
{
    CVector<SP<BoardObjectFacet>> collected;
    const unsigned int columns = board->GetNumberOfColumns();
    const unsigned int rows = board->GetNumberOfRows();
    for (unsigned int column = 0; column < columns; ++column)
    {
        for (unsigned int row = 0; row < rows; ++row)
        {
            const CVector<SP<BoardObjectFacet>> cell = board->GetBoardObjectsAtTilePosition(column, row);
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
