#pragma once
// Which matchable stood in which cell, and which cells were unmatchable, at one moment of a
// move. Compared with the board later it tells what is new or has moved: the board picks the
// triggers of the next matches from it, the pass processor decides whether to go on.

#include "core/base/SP.h"
#include "core/containers/CHashMap.h"
#include "core/containers/CVector.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "genericswitcher/model/matcher/ITriggerTest.h"

namespace GenericSwitcher
{
class Entity;
class MatchableFacet;
class UnmatchableTileSharesLookup;

class BoardSnapshot
{
public:
    BoardSnapshot();

    // Forgets what was stored and keeps these; of two matchables in one cell the later stays.
    void UpdateMatchables(const CVector<SP<MatchableFacet>>& matchables,
                          const SP<const UnmatchableTileSharesLookup>& lookup);
    void ClearMatchables();
    // Appends the matchables that stand in a cell where another entity, or none, was stored,
    // then the first matchable of each cell whose unmatchable mark changed. Nothing when
    // nothing is stored.
    void GetDifferentMatchables(const CVector<SP<MatchableFacet>>& matchables,
                                const SP<const UnmatchableTileSharesLookup>& lookup,
                                CVector<SP<MatchableFacet>>& out) const;
    bool HasDifferentMatchables(const CVector<SP<MatchableFacet>>& matchables,
                                const SP<const UnmatchableTileSharesLookup>& lookup) const;
    // Whether GetDifferentMatchables would answer a piece in the cell of this one, which shares
    // its cell with no other matchable.
    bool IsDifferent(const MatchableFacet& matchable, const SP<const UnmatchableTileSharesLookup>& lookup) const;

    // The different matchables as the triggers of a search, asked piece by piece.
    class TriggerTest : public ITriggerTest
    {
    public:
        TriggerTest(const BoardSnapshot& snapshot, const CVector<SP<MatchableFacet>>& matchables,
                    const SP<const UnmatchableTileSharesLookup>& lookup)
            : snapshot(snapshot), matchables(matchables), lookup(lookup)
        {
        }
        bool IsAtCandidate(const MatchableFacet& matchable) const override
        {
            return snapshot.IsDifferent(matchable, lookup);
        }
        void AppendCandidates(CVector<SP<MatchableFacet>>& out) const override
        {
            snapshot.GetDifferentMatchables(matchables, lookup, out);
        }

    private:
        const BoardSnapshot& snapshot;
        const CVector<SP<MatchableFacet>>& matchables;
        const SP<const UnmatchableTileSharesLookup>& lookup;
    };
    // Whether these are the stored matchables' entities in the same order, each in the cell it
    // was stored in, and the same cells are unmatchable. Unlike the cell comparison it tells
    // two matchables in one cell apart.
    bool HoldsExactly(const CVector<SP<MatchableFacet>>& matchables,
                      const SP<const UnmatchableTileSharesLookup>& lookup) const;

    // The key of a cell: the name id of its text "column, row".
    static unsigned int GetKeyForCell(unsigned int column, unsigned int row);

private:
    static unsigned int CalculateKeyForCell(unsigned int column, unsigned int row);
    // Appends to out when given; without out, stops at the first difference.
    bool FindDifferentMatchables(const CVector<SP<MatchableFacet>>& matchables,
                                 const SP<const UnmatchableTileSharesLookup>& lookup,
                                 CVector<SP<MatchableFacet>>* out) const;

    // The entity stored for the cell's key, or null.
    const Entity* FindStored(unsigned int column, unsigned int row) const;
    // Whether the cells' unmatchable marks may differ from the stored ones: never for the
    // stored lookup itself, nor when neither marks any cell.
    bool MayMarkOtherCells(const SP<const UnmatchableTileSharesLookup>& lookup) const;
    void ReleaseStored();

    // Cells up to KEPT_CELLS columns and rows have keys of their own and are stored in a grid
    // of that width; a snapshot with a matchable farther out keeps them all by key in the map,
    // as keys of far cells may meet those of near ones.
    static const unsigned int KEPT_CELLS = 32;
    // The stored matchables in their order and the cells they stood in. Holding them keeps
    // their entities alive, so the grid and the map compare entities by address safely.
    struct SStoredCell
    {
        unsigned int column;
        unsigned int row;
    };
    CVector<SP<const MatchableFacet>> stored;
    CVector<SStoredCell> storedCells;
    // An entry of the grid holds the entity stored in its cell when it bears the mark of the
    // stored matchables; other entries are left from earlier ones.
    CVector<const Entity*> entitiesInGrid;
    CVector<unsigned int> gridMarks;
    unsigned int gridMark = 0;
    CHashMap<unsigned int, const Entity*> entitiesByCell;
    bool storedByKey;
    SP<const UnmatchableTileSharesLookup> unmatchableLookup;
};
} // namespace GenericSwitcher
