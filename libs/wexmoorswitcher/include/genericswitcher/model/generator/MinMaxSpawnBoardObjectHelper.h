#pragma once
// The minimum and maximum counts of spawnable types and how many of each the board holds
// now. Built afresh for every decision, or kept up to date by whoever adds and removes the
// objects, so the counts are those of that moment.

#include "core/base/SP.h"
#include "core/containers/CStaticVector.h"
#include "core/containers/CVector.h"

namespace GenericSwitcher
{
class IBoardModel;
class SpawnableBoardObject;

class MinMaxSpawnBoardObjectHelper
{
public:
    // Keeps the limits of spawnables whose minimum or maximum is not 0 (a later entry of a
    // type replaces an earlier one) and counts the board's objects of those types.
    MinMaxSpawnBoardObjectHelper(const CVector<SP<const SpawnableBoardObject>>& spawnables, IBoardModel& board);

    // Counts the board's objects of those types anew, as they stand now, in the storage of the
    // last count.
    void CountBoard(IBoardModel& board);

    bool HasMinMaxRestrictions() const { return entries.GetSize() > 0; }
    // 0 for a type without limits.
    unsigned int GetMinForId(unsigned int typeId) const;
    unsigned int GetMaxForId(unsigned int typeId) const;
    unsigned int GetCountForId(unsigned int typeId) const;
    // Counts one more object of the type when the type has limits.
    void IncreaseCountForBoardObject(unsigned int typeId);
    // Counts one object fewer of the type when the type has limits and one is counted.
    void DecreaseCountForBoardObject(unsigned int typeId);
    // The type has a maximum above 0 and the board holds that many or more.
    bool IdCountIsAtMaximum(unsigned int typeId) const;
    // The first type, in the spawnables' order, with fewer objects than its minimum; 0 when none.
    unsigned int GetFirstIdUnderMinLimit() const;

private:
    // A type's limits and count; a level limits a few types, so a short list searched in order
    // keeps a spawn's decision off the heap.
    struct SEntry
    {
        unsigned int typeId = 0;
        unsigned int minimum = 0;
        unsigned int maximum = 0;
        unsigned int count = 0;
    };

    const SEntry* Find(unsigned int typeId) const;
    SEntry* Find(unsigned int typeId);

    CStaticVector<SEntry, 8> entries;
};
} // namespace GenericSwitcher
