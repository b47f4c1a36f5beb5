/*
 * Pairs a list of matchables with cell keys taken once at construction, in the same order, so an
 * index found by scanning the keys fits the list too. The first entry on a cell wins, and -1 means
 * none.
 */
#include "genericswitcher/model/matcher/UnsortedMatchableCollection.h"

#include "genericswitcher/model/facet/MatchableFacet.h"

namespace GenericSwitcher
{
UnsortedMatchableCollection::UnsortedMatchableCollection(const CVector<SP<MatchableFacet>>& source)
{
    matchables = source;
    keys.Reserve(source.GetSize());
    for (const SP<MatchableFacet>& matchable : source)
    {
        const TileCoordinates cell = matchable->GetTileCoordinates();
        keys.PushBack(KeyOf(cell.GetColumn(), cell.GetRow()));
    }
}

int UnsortedMatchableCollection::GetIndexOfMatchableAtTileCoordinates(unsigned int column, unsigned int row) const
{
    const unsigned long long key = KeyOf(column, row);
    for (int i = 0; i < keys.GetSize(); ++i)
    {
        if (keys[i] == key)
            return i;
    }
    return -1;
}
} // namespace GenericSwitcher
