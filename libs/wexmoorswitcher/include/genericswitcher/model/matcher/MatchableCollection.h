#pragma once
// A working copy of the matchables that matching consumes: a match takes its items out, so
// later runs stop at them. Lives for one matcher call; the cells are read once, when built.

#include "core/base/SP.h"
#include "core/containers/CVector.h"

namespace GenericSwitcher
{
class MatchableFacet;

class MatchableCollection
{
public:
    virtual ~MatchableCollection();

    // Index of the matchable at the cell, or -1.
    virtual int GetIndexOfMatchableAtTileCoordinates(unsigned int column, unsigned int row) const = 0;

    SP<MatchableFacet> GetMatchableAtTilePosition(unsigned int column, unsigned int row) const;
    bool HasMatchableThatCanBeMatchedAtTilePosition(unsigned int column, unsigned int row,
                                                    const MatchableFacet& item) const;
    // Takes out the element at the matchable's cell; the rest keep their order.
    void RemoveMatchable(const SP<MatchableFacet>& matchable);

    int GetSize() const { return matchables.GetSize(); }
    bool IsEmpty() const { return matchables.GetSize() == 0; }
    // Takes out and returns the last element; empty when there is none.
    SP<MatchableFacet> TakeLast();

protected:
    MatchableCollection() {}

    // Row in the high half, column in the low half: ascending keys are row-major order.
    static unsigned long long KeyOf(unsigned int column, unsigned int row)
    {
        return (static_cast<unsigned long long>(row) << 32) | column;
    }

    CVector<SP<MatchableFacet>> matchables;
    // The cell key of each element, kept beside it.
    CVector<unsigned long long> keys;
};
} // namespace GenericSwitcher
