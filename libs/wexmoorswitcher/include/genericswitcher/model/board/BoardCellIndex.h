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

    // Calls visit(column, row) for every cell of the board whose objects changed (one came,
    // went, or changed cell) after the count of changes stood at since, a cell perhaps more than
    // once; false, visiting nothing, when the index no longer knows them all: too many changes
    // since, or a start.
    template <typename Visit>
    bool VisitCellsChangedSince(unsigned long long since, Visit&& visit) const
    {
        if (since < journalFrom || since > changes)
            return false;
        const int onBoard = heads.GetSize() - 1;
        int at = journalNext;
        for (int i = 0; i < journalCount; ++i)
        {
            at = at > 0 ? at - 1 : kJournalSize - 1;
            if (journal[at].change <= since)
                break;
            const int list = journal[at].list;
            if (list >= 0 && list < onBoard)
                visit(static_cast<unsigned int>(list) % columns, static_cast<unsigned int>(list) / columns);
        }
        return true;
    }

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
    // Notes in the journal that the list gained or lost an object with the current change.
    void Touch(int list);
    // Forgets the journal: only changes after the current one will be known.
    void RestartJournal();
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
    // The lists touched by the latest changes, oldest first from journalNext round; every
    // change numbered above journalFrom has all its lists here.
    struct STouch
    {
        unsigned long long change;
        int list;
    };
    static constexpr int kJournalSize = 64;
    STouch journal[kJournalSize];
    int journalNext = 0;
    int journalCount = 0;
    unsigned long long journalFrom = 0;
    // Where the manager's list of each kind an entry keeps stands, in the order of the entry's
    // facets; -1 until the list is made. The manager never drops a list nor moves one.
    int facetLists[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
};
} // namespace GenericSwitcher
