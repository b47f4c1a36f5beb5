#include "genericswitcher/model/generator/MinMaxSpawnBoardObjectHelper.h"

#include "genericswitcher/model/SpawnableBoardObject.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"

namespace GenericSwitcher
{
namespace
{
unsigned long HashTypeId(unsigned int typeId) { return typeId; }
} // namespace

MinMaxSpawnBoardObjectHelper::MinMaxSpawnBoardObjectHelper(const CVector<SP<const SpawnableBoardObject>>& spawnables,
                                                           IBoardModel& board)
    : limits(HashTypeId, 20, true), counts(HashTypeId, 20, true)
{
    for (const SP<const SpawnableBoardObject>& spawnable : spawnables)
    {
        if (spawnable->GetMinOnBoard() != 0 || spawnable->GetMaxOnBoard() != 0)
            limits.Set(spawnable->GetTypeId(), SLimits(spawnable->GetMinOnBoard(), spawnable->GetMaxOnBoard()));
    }
    CountBoard(board);
}

void MinMaxSpawnBoardObjectHelper::CountBoard(IBoardModel& board)
{
    counts.Clear();
    if (!HasMinMaxRestrictions())
        return;
    for (const SP<BoardObjectFacet>& boardObject : board.GetBoardObjects())
        IncreaseCountForBoardObject(boardObject->GetTypeId());
}

unsigned int MinMaxSpawnBoardObjectHelper::GetMinForId(unsigned int typeId) const
{
    const SLimits* entry = limits.Get(typeId);
    return entry != nullptr ? entry->minimum : 0;
}

unsigned int MinMaxSpawnBoardObjectHelper::GetMaxForId(unsigned int typeId) const
{
    const SLimits* entry = limits.Get(typeId);
    return entry != nullptr ? entry->maximum : 0;
}

unsigned int MinMaxSpawnBoardObjectHelper::GetCountForId(unsigned int typeId) const
{
    const unsigned int* count = counts.Get(typeId);
    return count != nullptr ? *count : 0;
}

void MinMaxSpawnBoardObjectHelper::IncreaseCountForBoardObject(unsigned int typeId)
{
    if (!limits.Exists(typeId))
        return;
    counts[typeId] += 1;
}

void MinMaxSpawnBoardObjectHelper::DecreaseCountForBoardObject(unsigned int typeId)
{
    unsigned int* count = counts.Get(typeId);
    if (count != nullptr && *count > 0)
        *count -= 1;
}

bool MinMaxSpawnBoardObjectHelper::IdCountIsAtMaximum(unsigned int typeId) const
{
    if (!HasMinMaxRestrictions())
        return false;
    const unsigned int maximum = GetMaxForId(typeId);
    const unsigned int* count = counts.Get(typeId);
    return maximum > 0 && count != nullptr && *count >= maximum;
}

unsigned int MinMaxSpawnBoardObjectHelper::GetFirstIdUnderMinLimit() const
{
    for (int i = 0; i < limits.GetSize(); ++i)
    {
        const auto& entry = limits.GetEntry(i);
        if (GetCountForId(entry.key) < entry.value.minimum)
            return entry.key;
    }
    return 0;
}
} // namespace GenericSwitcher
