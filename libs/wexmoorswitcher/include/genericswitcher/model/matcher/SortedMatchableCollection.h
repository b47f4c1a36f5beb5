#pragma once
// A matchable collection in row-major order (top row first, left to right), searched by
// halving; its last element is the bottom-right-most matchable.

#include "genericswitcher/model/matcher/MatchableCollection.h"

namespace GenericSwitcher
{
class SortedMatchableCollection : public MatchableCollection
{
public:
    explicit SortedMatchableCollection(const CVector<SP<MatchableFacet>>& source);

    int GetIndexOfMatchableAtTileCoordinates(unsigned int column, unsigned int row) const override;
};
} // namespace GenericSwitcher
