/*
 * Finds and removes matchable pieces by their tile position. The pieces and their keys lie in two
 * parallel lists, so an index from the lookup serves for both and each removal has to be made in
 * both. A lookup that finds nothing gives a negative index, which the methods turn into null,
 * false or no action.
 */
#include "genericswitcher/model/matcher/MatchableCollection.h"

#include "genericswitcher/model/facet/MatchableFacet.h"

namespace GenericSwitcher
{
MatchableCollection::~MatchableCollection() {}

SP<MatchableFacet> MatchableCollection::GetMatchableAtTilePosition(unsigned int column, unsigned int row) const
{
    const int index = GetIndexOfMatchableAtTileCoordinates(column, row);
    if (index < 0)
        return SP<MatchableFacet>();
    return matchables[index];
}

bool MatchableCollection::HasMatchableThatCanBeMatchedAtTilePosition(unsigned int column, unsigned int row,
                                                                     const MatchableFacet& item) const
{
    const int index = GetIndexOfMatchableAtTileCoordinates(column, row);
    return index >= 0 && matchables[index]->CanBeMatchedWith(item);
}

// Searches by the piece's present coordinates, not by identity, so whatever is held for that cell
// is removed. A piece that has moved is looked up under its new cell.
void MatchableCollection::RemoveMatchable(const SP<MatchableFacet>& matchable)
{
    if (matchable.IsNull())
        return;
    const TileCoordinates cell = matchable->GetTileCoordinates();
    const int index = GetIndexOfMatchableAtTileCoordinates(cell.GetColumn(), cell.GetRow());
    if (index < 0)
        return;
    matchables.RemoveElement(index);
    keys.RemoveElement(index);
    // The removed slot past the end would otherwise keep the object alive.
    matchables.GetData()[matchables.GetSize()] = SP<MatchableFacet>();
}

SP<MatchableFacet> MatchableCollection::TakeLast()
{
    const int last = matchables.GetSize() - 1;
    if (last < 0)
        return SP<MatchableFacet>();
    SP<MatchableFacet> result = matchables[last];
    // Emptied before the removal so that the list's spare slot does not keep the piece alive;
    // result already holds it.
    matchables[last] = SP<MatchableFacet>();
    matchables.RemoveElement(last);
    keys.RemoveElement(last);
    return result;
}
} // namespace GenericSwitcher
