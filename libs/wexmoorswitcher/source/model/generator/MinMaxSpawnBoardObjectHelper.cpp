/*
 * Keeps, for each spawnable type with a minimum or maximum on the board, those limits and a
 * running count. The constructor collects the limits and counts the board; afterwards the owner
 * either reports each object added or discarded, or calls CountBoard to start from the board
 * again. Types without limits have no entry, and changes to their counts are ignored.
 */
#include "genericswitcher/model/generator/MinMaxSpawnBoardObjectHelper.h"

#include "genericswitcher/model/SpawnableBoardObject.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"

namespace GenericSwitcher
{
MinMaxSpawnBoardObjectHelper::MinMaxSpawnBoardObjectHelper(const CVector<SP<const SpawnableBoardObject>>& spawnables,
                                                           IBoardModel& board)
{
    for (const SP<const SpawnableBoardObject>& spawnable : spawnables)
    {
        // Both limits at 0 mean unrestricted, so no entry is made.
        if (spawnable->GetMinOnBoard() == 0 && spawnable->GetMaxOnBoard() == 0)
            continue;
        // A type listed more than once shares one entry, and the last listing with limits sets
        // them.
        SEntry* entry = Find(spawnable->GetTypeId());
        if (entry == nullptr)
        {
            entries.PushBack(SEntry());
            // Taken after the PushBack, as growing the list may move its elements.
            entry = &entries[entries.GetSize() - 1];
            entry->typeId = spawnable->GetTypeId();
        }
        entry->minimum = spawnable->GetMinOnBoard();
        entry->maximum = spawnable->GetMaxOnBoard();
    }
    CountBoard(board);
}

void MinMaxSpawnBoardObjectHelper::CountBoard(IBoardModel& board)
{
    for (SEntry& entry : entries)
        entry.count = 0;
    for (const SP<BoardObjectFacet>& boardObject : board.GetBoardObjects())
        IncreaseCountForBoardObject(boardObject->GetTypeId());
}

const MinMaxSpawnBoardObjectHelper::SEntry* MinMaxSpawnBoardObjectHelper::Find(unsigned int typeId) const
{
    for (const SEntry& entry : entries)
    {
        if (entry.typeId == typeId)
            return &entry;
    }
    return nullptr;
}

MinMaxSpawnBoardObjectHelper::SEntry* MinMaxSpawnBoardObjectHelper::Find(unsigned int typeId)
{
    return const_cast<SEntry*>(static_cast<const MinMaxSpawnBoardObjectHelper*>(this)->Find(typeId));
}

unsigned int MinMaxSpawnBoardObjectHelper::GetMinForId(unsigned int typeId) const
{
    const SEntry* entry = Find(typeId);
    return entry != nullptr ? entry->minimum : 0;
}

unsigned int MinMaxSpawnBoardObjectHelper::GetMaxForId(unsigned int typeId) const
{
    const SEntry* entry = Find(typeId);
    return entry != nullptr ? entry->maximum : 0;
}

unsigned int MinMaxSpawnBoardObjectHelper::GetCountForId(unsigned int typeId) const
{
    const SEntry* entry = Find(typeId);
    return entry != nullptr ? entry->count : 0;
}

void MinMaxSpawnBoardObjectHelper::IncreaseCountForBoardObject(unsigned int typeId)
{
    SEntry* entry = Find(typeId);
    if (entry != nullptr)
        entry->count += 1;
}

void MinMaxSpawnBoardObjectHelper::DecreaseCountForBoardObject(unsigned int typeId)
{
    SEntry* entry = Find(typeId);
    // The test for zero keeps the unsigned count from wrapping round to a huge value that would
    // look like a maximum reached.
    if (entry != nullptr && entry->count > 0)
        entry->count -= 1;
}

bool MinMaxSpawnBoardObjectHelper::IdCountIsAtMaximum(unsigned int typeId) const
{
    const SEntry* entry = Find(typeId);
    // A maximum of 0 means no upper limit. With a maximum of 3, counts of 3 and above are at the
    // maximum.
    return entry != nullptr && entry->maximum > 0 && entry->count >= entry->maximum;
}

// Goes by the order of the entries, so one type is brought up to its minimum before the next is
// named. Returning 0 means that no type is short, which is why a type with id 0 cannot have a
// minimum enforced.
unsigned int MinMaxSpawnBoardObjectHelper::GetFirstIdUnderMinLimit() const
{
    for (const SEntry& entry : entries)
    {
        if (entry.count < entry.minimum)
            return entry.typeId;
    }
    return 0;
}
} // namespace GenericSwitcher
