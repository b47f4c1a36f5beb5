#include "genericswitcher/model/matcher/SortedMatchableCollection.h"

#include "genericswitcher/model/facet/MatchableFacet.h"

namespace GenericSwitcher
{
SortedMatchableCollection::SortedMatchableCollection(const CVector<SP<MatchableFacet>>& source)
{
    matchables.Reserve(source.GetSize());
    keys.Reserve(source.GetSize());
    // Insertion sort: the board hands over at most a board's worth, mostly in row-major order
    // already, and equal cells keep their list order.
    for (const SP<MatchableFacet>& matchable : source)
    {
        const TileCoordinates cell = matchable->GetTileCoordinates();
        const unsigned long long key = KeyOf(cell.GetColumn(), cell.GetRow());
        int position = keys.GetSize();
        while (position > 0 && keys[position - 1] > key)
            --position;
        keys.Insert(position, key);
        matchables.Insert(position, matchable);
    }
}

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
