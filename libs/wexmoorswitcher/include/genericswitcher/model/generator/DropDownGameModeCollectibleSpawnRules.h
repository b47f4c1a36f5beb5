#pragma once
// When a drop-down level may bring in a collectible: only types still needed for an item
// target, and either fewer than the limit on the board or the countdown of moves run out.

#include "core/containers/CVector.h"

namespace GenericSwitcher
{
class IBoardModel;
class IItemTargetProgressModel;

class DropDownGameModeCollectibleSpawnRules
{
public:
    // The countdown starts at movesBetweenCollectibles.
    DropDownGameModeCollectibleSpawnRules(unsigned int collectibleLimit, unsigned int movesBetweenCollectibles,
                                          IItemTargetProgressModel* itemTargetProgress,
                                          const CVector<unsigned int>& collectibleTypeIds);

    // The collectible types that may come now; empty when none may. Types no longer needed
    // are dropped for good.
    const CVector<unsigned int>& GetCollectibleSpawnableItemTypeIds(IBoardModel& board);
    void ResetMovesUntilCollectibleIsSpawned() { countdown = movesBetweenCollectibles; }
    void DecrementMovesUntilCollectibleIsSpawned();
    unsigned int GetMovesUntilCollectibleIsSpawned() const { return countdown; }

private:
    // Objects of the type on the board's cells.
    static unsigned int CountOnBoard(IBoardModel& board, unsigned int typeId);
    bool IsNeeded(IBoardModel& board, unsigned int typeId) const;

    unsigned int collectibleLimit;
    unsigned int movesBetweenCollectibles;
    unsigned int countdown;
    IItemTargetProgressModel* itemTargetProgress;
    CVector<unsigned int> collectibleTypeIds;
    CVector<unsigned int> emptyList;
};
} // namespace GenericSwitcher
