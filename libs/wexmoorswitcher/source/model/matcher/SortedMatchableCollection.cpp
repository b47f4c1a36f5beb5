/*
 * Keeps pieces sorted by a key made from their cell, with the keys in a parallel list, so that a
 * cell is found by binary search. Both lists must keep the same order and length, as a position in
 * one is used for the other.
 */
#include "genericswitcher/model/matcher/SortedMatchableCollection.h"

#include "genericswitcher/model/facet/MatchableFacet.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace GenericSwitcher
{
SortedMatchableCollection::SortedMatchableCollection(const CVector<SP<MatchableFacet>>& source)
{
    // A stable sort of the cells' keys: equal cells keep their list order.
    std::vector<std::pair<unsigned long long, int>> order;
    order.reserve(static_cast<size_t>(source.GetSize()));
    for (int index = 0; index < source.GetSize(); ++index)
    {
        const TileCoordinates cell = source[index]->GetTileCoordinates();
        order.emplace_back(KeyOf(cell.GetColumn(), cell.GetRow()), index);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const std::pair<unsigned long long, int>& first,
                        const std::pair<unsigned long long, int>& second) { return first.first < second.first; });
    matchables.Reserve(source.GetSize());
    keys.Reserve(source.GetSize());
    for (const std::pair<unsigned long long, int>& entry : order)
    {
        // Key and piece are pushed together, which gives them the same position.
        keys.PushBack(entry.first);
        matchables.PushBack(source[entry.second]);
    }
}

// Narrows down to the first key not below the wanted one, so of several pieces in a cell the
// earliest in order is returned, and -1 if there is none.
int SortedMatchableCollection::GetIndexOfMatchableAtTileCoordinates(unsigned int column, unsigned int row) const
{
    const unsigned long long key = KeyOf(column, row);
    int low = 0;
    int high = keys.GetSize();
    while (low < high)
    {
        const int middle = low + (high - low) / 2;
        if (keys[middle] < key)
            low = middle + 1;
        else
            high = middle;
    }
    if (low < keys.GetSize() && keys[low] == key)
        return low;
    return -1;
}
} // namespace GenericSwitcher
