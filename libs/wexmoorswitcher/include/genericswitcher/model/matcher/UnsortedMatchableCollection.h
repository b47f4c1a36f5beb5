#pragma once
// A matchable collection in the given order, searched from the front.

#include "genericswitcher/model/matcher/MatchableCollection.h"

namespace GenericSwitcher
{
class UnsortedMatchableCollection : public MatchableCollection
{
public:
    explicit UnsortedMatchableCollection(const CVector<SP<MatchableFacet>>& source);

    // The first element at the cell.
    int GetIndexOfMatchableAtTileCoordinates(unsigned int column, unsigned int row) const override;
};
} // namespace GenericSwitcher
