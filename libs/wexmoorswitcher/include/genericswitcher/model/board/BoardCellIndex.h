#pragma once
// What stands on each cell of the board: the board objects of a facet manager filed by cell,
// in the order they joined the manager, each with the facets the manager's lists hold for it.
// It is told of every object that comes or goes and of every change of cell, so a question
// about a cell looks at that cell alone instead of at every object of the level.

#include "core/base/IUncopyable.h"
#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "genericswitcher/model/component/ITileCoordinatesListener.h"

namespace GenericSwitcher
{
class AffectedByBoosterFacet;
class BoardObjectFacet;
class Entity;
class FacetManager;
class GravityFacet;
class MatchableFacet;
class PathBlockingFacet;
class SpawnerFacet;
class SwappableFacet;
class TileCoordinatesComponent;
class TileShareFacet;

class BoardCellIndex : public ITileCoordinatesListener, private IUncopyable
{
public:
    // One filed board object. A facet is empty when the object has none of that kind.
    struct SEntry
    {
        const Entity* entity = nullptr;
        TileCoordinatesComponent* component = nullptr;
        // When the object joined: the order of the manager's lists.
        unsigned long long order = 0;
        TileCoordinates cell;
        // The cell's list (the last one holds every object off the board), and the neighbours in it.
        int list = -1;
        int previous = -1;
        int next = -1;
        SP<BoardObjectFacet> boardObject;
        SP<SwappableFacet> swappable;
        SP<MatchableFacet> matchable;
        SP<GravityFacet> gravitational;
        SP<TileShareFacet> tileShare;
        SP<PathBlockingFacet> pathBlocker;
        SP<SpawnerFacet> spawner;
        SP<AffectedByBoosterFacet> affectedByBooster;
    };

    BoardCellIndex();
    ~BoardCellIndex() override;

    // Files the manager's board objects for a board of this size, and from now on every one
    // that joins it.
    void Start(FacetManager& manager, unsigned int columns, unsigned int rows);
    // Whether the index stands for the manager's lists. An object added twice, or one that
    // another index already files, cannot be filed once; until the manager is emptied the
    // lists answer instead.
    bool IsReliable() const { return started && !confused; }
    // Counts every object that came or went and every change of cell, so that an answer
    // about the board can tell whether it still holds.
    unsigned long long GetNumberOfChanges() const { return changes; }

    // Told by the manager, after its lists have taken the entity in or let it go.
    void OnEntityAdded(FacetManager& manager, const SP<Entity>& entity);
    void OnEntityRemoved(FacetManager& manager, const SP<Entity>& entity);
    void OnTileCoordinatesChanged(int slot, const TileCoordinates& from, const TileCoordinates& to) override;

    // The objects of a cell in board order, off the board too:
    //     for (int e = index.GetFirstAt(column, row); e >= 0; e = index.GetNextAt(e)) ...
    int GetFirstAt(unsigned int column, unsigned int row) const;
    int GetNextAt(int entry) const;
    const SEntry& GetEntry(int entry) const { return entries[entry]; }
    // Entries are numbered below this; an unused one has no entity.
    int GetNumberOfEntries() const { return entries.GetSize(); }
    // The entry of a filed entity, or -1.
    int FindEntryOf(const SP<Entity>& entity) const;

    // The first facet of a kind at the cell, the field naming the kind; empty when none.
    template <typename T>
    const SP<T>& GetFirstFacetAt(SP<T> SEntry::*field, unsigned int column, unsigned int row) const
    {
        for (int entry = GetFirstAt(column, row); entry >= 0; entry = GetNextAt(entry))
        {
            if (!(entries[entry].*field).IsNull())
                return entries[entry].*field;
        }
        return Empty<T>();
    }

private:
    template <typename T>
    static const SP<T>& Empty()
    {
        static const SP<T> empty;
        return empty;
    }

    bool IsOnBoard(const TileCoordinates& cell) const { return cell.GetColumn() < columns && cell.GetRow() < rows; }
    int ListOf(const TileCoordinates& cell) const;
    // A new entry for the entity in its cell's list, or -1 when it is no board object or cannot be filed.
    int File(const SP<Entity>& entity);
    void Link(int entry);
    void Unlink(int entry);
    void Release(int entry);
    // Forgets every object; the manager's lists stay as they are.
    void Clear();

    bool started;
    bool confused;
    unsigned int columns;
    unsigned int rows;
    unsigned long long nextOrder;
    unsigned long long changes;
    // First entry of each cell's list, row by row, and last the list of objects off the board.
    CVector<int> heads;
    CVector<SEntry> entries;
    CVector<int> freeEntries;
    // Where the manager's list of each kind an entry keeps stands, in the order of the entry's
    // facets; -1 until the list is made. The manager never drops a list nor moves one.
    int facetLists[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
};
} // namespace GenericSwitcher
