/*
 * Decides which collectible types may be spawned, from what the item targets still lack, the
 * collectibles on the board and a countdown of moves. GetCollectibleSpawnableItemTypeIds first
 * drops the types no longer needed, then lets a countdown of zero override the limit on the board.
 * The countdown starts full and goes down by one with each call of
 * DecrementMovesUntilCollectibleIsSpawned.
 */
#include "genericswitcher/model/generator/DropDownGameModeCollectibleSpawnRules.h"

#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"

namespace GenericSwitcher
{
DropDownGameModeCollectibleSpawnRules::DropDownGameModeCollectibleSpawnRules(
    unsigned int collectibleLimit, unsigned int movesBetweenCollectibles, IItemTargetProgressModel* itemTargetProgress,
    const CVector<unsigned int>& collectibleTypeIds)
    : collectibleLimit(collectibleLimit)
    , movesBetweenCollectibles(movesBetweenCollectibles)
    , countdown(movesBetweenCollectibles)
    , itemTargetProgress(itemTargetProgress)
    , collectibleTypeIds(collectibleTypeIds)
{
}

void DropDownGameModeCollectibleSpawnRules::DecrementMovesUntilCollectibleIsSpawned()
{
    if (countdown > 0)
        --countdown;
}

unsigned int DropDownGameModeCollectibleSpawnRules::CountOnBoard(IBoardModel& board, unsigned int typeId)
{
    unsigned int count = 0;
    for (const SP<BoardObjectFacet>& boardObject : board.GetBoardObjects())
    {
        const TileCoordinates cell = boardObject->GetTileCoordinates();
        if (boardObject->GetTypeId() == typeId && board.IsTilePositionOnBoard(cell.GetColumn(), cell.GetRow()))
            ++count;
    }
    return count;
}

bool DropDownGameModeCollectibleSpawnRules::IsNeeded(IBoardModel& board, unsigned int typeId) const
{
    if (itemTargetProgress == nullptr || !itemTargetProgress->HasItemTarget(typeId))
        return false;
    // Pieces on the board count as if collected: with a target of 5, 2 collected and 3 on the
    // board, 5 < 5 fails and no more are needed.
    const long long collected = itemTargetProgress->GetItemTargetProgressAmount(typeId);
    const long long onBoard = CountOnBoard(board, typeId);
    return collected + onBoard < static_cast<long long>(itemTargetProgress->GetItemTargetProgressTarget(typeId));
}

const CVector<unsigned int>&
DropDownGameModeCollectibleSpawnRules::GetCollectibleSpawnableItemTypeIds(IBoardModel& board)
{
    // Going backwards suits the swap removal: the element moved into slot i comes from a higher
    // index and has been tested already. A type dropped here is not offered again.
    for (int i = collectibleTypeIds.GetSize() - 1; i >= 0; --i)
    {
        if (!IsNeeded(board, collectibleTypeIds[i]))
            collectibleTypeIds.RemoveElementReplaceWithLast(i);
    }
    if (countdown == 0)
        return collectibleTypeIds;
    unsigned int onBoard = 0;
    for (unsigned int typeId : collectibleTypeIds)
        onBoard += CountOnBoard(board, typeId);
    // A limit of 0 makes this true at once, so collectibles then come only through the countdown.
    if (onBoard >= collectibleLimit)
        return emptyList;
    return collectibleTypeIds;
}
} // namespace GenericSwitcher
