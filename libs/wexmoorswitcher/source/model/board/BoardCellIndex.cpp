/*
 * Files board objects by the cell they stand on, so that a cell's objects are found without
 * walking all of them. Each cell has a doubly linked list threaded through the entries by index,
 * and one extra list takes the objects off the board. Start files what the manager holds and
 * listens to each object's coordinates; after that the On... calls keep the lists current. A
 * change counter and a ring of recently touched lists record what changed and when, while confused
 * marks that some object could not be filed properly.
 */
#include "genericswitcher/model/board/BoardCellIndex.h"

#include "genericswitcher/model/component/TileCoordinatesComponent.h"
#include "genericswitcher/model/facet/AffectedByBoosterFacet.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "genericswitcher/model/facet/GravityFacet.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/facet/PathBlockingFacet.h"
#include "genericswitcher/model/facet/SpawnerFacet.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "genericswitcher/model/facet/TileShareFacet.h"

namespace GenericSwitcher
{
namespace
{
// Far beyond any board; a larger one is filed as if every object stood off it.
const unsigned long long MAX_CELLS = 1u << 20;

// The facet the manager's list of T holds for the entity that joined last, when it has one;
// position is where the list stands, found once it is made.
template <typename T>
void TakeLastFacet(const FacetManager& manager, const Entity* entity, int& position, SP<T>& field)
{
    // The position is kept for later calls, so it relies on the manager's lists not changing
    // places.
    if (position < 0)
    {
        position = manager.FindFacetListPosition<T>();
        if (position < 0)
            return;
    }
    const CVector<SP<T>>& list = manager.GetFacetListAt<T>(position);
    if (list.GetSize() == 0)
        return;
    const SP<T>& last = list[list.GetSize() - 1];
    // When the new entity has no facet of T, the last one belongs to another entity and the field
    // stays null.
    if (last->GetOwnEntity() == entity)
        field = last;
}

// Each facet of the manager's list of T into its entity's entry.
template <typename T>
void TakeFacets(FacetManager& manager, const BoardCellIndex& index, CVector<BoardCellIndex::SEntry>& entries,
                SP<T> BoardCellIndex::SEntry::*field)
{
    for (const SP<T>& facet : manager.GetFacetTypeInstancesNonConst<T>())
    {
        // Facets of entities this index has not filed give -1 and are skipped.
        const int entry = index.FindEntryOf(facet->GetEntity());
        if (entry >= 0)
            entries[entry].*field = facet;
    }
}
} // namespace

BoardCellIndex::BoardCellIndex() : started(false), confused(false), columns(0), rows(0), nextOrder(0), changes(0) {}

// Takes this index off the components it listens to, so none is left pointing to a destroyed
// listener.
BoardCellIndex::~BoardCellIndex() { Clear(); }

void BoardCellIndex::Start(FacetManager& manager, unsigned int newColumns, unsigned int newRows)
{
    // Counted before Clear, which restarts the journal at the current change number.
    ++changes;
    Clear();
    // Multiplied in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and seem to fit.
    const bool fits = static_cast<unsigned long long>(newColumns) * newRows <= MAX_CELLS;
    columns = fits ? newColumns : 0;
    rows = fits ? newRows : 0;
    // One head more than there are cells, the last being for objects off the board: 9 x 9 cells
    // give heads 0 to 80 and 81 for the rest.
    heads.Resize(static_cast<int>(columns * rows) + 1);
    for (int& head : heads)
        head = -1;
    started = true;
    confused = false;
    // Filing comes before TakeFacets, which finds an entity's entry through the listener slot that
    // File sets.
    for (const SP<Entity>& entity : manager.GetEntities())
        File(entity);
    // Asking for the lists makes the missing ones, filled from the entities; from now on each
    // takes in every entity that joins, before the index is told of it.
    TakeFacets(manager, *this, entries, &SEntry::boardObject);
    TakeFacets(manager, *this, entries, &SEntry::swappable);
    TakeFacets(manager, *this, entries, &SEntry::matchable);
    TakeFacets(manager, *this, entries, &SEntry::gravitational);
    TakeFacets(manager, *this, entries, &SEntry::tileShare);
    TakeFacets(manager, *this, entries, &SEntry::pathBlocker);
    TakeFacets(manager, *this, entries, &SEntry::spawner);
    TakeFacets(manager, *this, entries, &SEntry::affectedByBooster);
    // Only entities that conform to BoardObjectFacet are filed, so an entry without that facet
    // means the manager's list does not agree with its entities.
    for (const SEntry& entry : entries)
    {
        if (entry.entity != nullptr && entry.boardObject.IsNull())
            confused = true;
    }
}

void BoardCellIndex::OnEntityAdded(FacetManager& manager, const SP<Entity>& entity)
{
    // Counted even when the index is not started or the entity is not filed, so a noted change
    // number goes stale either way.
    ++changes;
    if (!started)
        return;
    const int index = File(entity);
    if (index < 0)
        return;
    SEntry& entry = entries[index];
    // Each slot of facetLists remembers the position of one facet type's list, so a slot number
    // must stay paired with its type.
    TakeLastFacet(manager, entry.entity, facetLists[0], entry.boardObject);
    TakeLastFacet(manager, entry.entity, facetLists[1], entry.swappable);
    TakeLastFacet(manager, entry.entity, facetLists[2], entry.matchable);
    TakeLastFacet(manager, entry.entity, facetLists[3], entry.gravitational);
    TakeLastFacet(manager, entry.entity, facetLists[4], entry.tileShare);
    TakeLastFacet(manager, entry.entity, facetLists[5], entry.pathBlocker);
    TakeLastFacet(manager, entry.entity, facetLists[6], entry.spawner);
    TakeLastFacet(manager, entry.entity, facetLists[7], entry.affectedByBooster);
    if (entry.boardObject.IsNull())
        confused = true;
}

void BoardCellIndex::OnEntityRemoved(FacetManager& manager, const SP<Entity>& entity)
{
    ++changes;
    if (!started)
        return;
    const int entry = FindEntryOf(entity);
    if (entry >= 0)
        Release(entry);
    // An emptied level has nothing left that could be filed twice.
    if (confused && manager.GetEntities().GetSize() == 0)
    {
        // Clear empties heads and unsets started but leaves columns and rows, from which the empty
        // lists are rebuilt.
        Clear();
        heads.Resize(static_cast<int>(columns * rows) + 1);
        for (int& head : heads)
            head = -1;
        started = true;
        confused = false;
    }
}

void BoardCellIndex::OnTileCoordinatesChanged(int slot, const TileCoordinates&, const TileCoordinates& to)
{
    ++changes;
    if (slot < 0 || slot >= entries.GetSize())
        return;
    SEntry& entry = entries[slot];
    entry.cell = to;
    // A move between two cells off the board stays in the same list. That list is ordered by
    // joining, not by cell, so nothing is relinked or journaled.
    if (ListOf(to) == entry.list)
        return;
    // Unlink uses the old list still stored in the entry, Link derives the new one from the cell
    // set above. Both are journaled under the same change number.
    Unlink(slot);
    Link(slot);
}

int BoardCellIndex::GetFirstAt(unsigned int column, unsigned int row) const
{
    if (!started)
        return -1;
    const TileCoordinates cell(column, row);
    const int list = ListOf(cell);
    int entry = heads[list];
    // A list on the board holds a single cell's objects, so its head is the answer; the shared
    // list must be searched for the exact cell.
    if (IsOnBoard(cell))
        return entry;
    while (entry >= 0 && entries[entry].cell != cell)
        entry = entries[entry].next;
    return entry;
}

int BoardCellIndex::GetNextAt(int entry) const
{
    const SEntry& from = entries[entry];
    int next = from.next;
    // Only the list of objects off the board mixes cells.
    if (from.list == heads.GetSize() - 1)
    {
        while (next >= 0 && entries[next].cell != from.cell)
            next = entries[next].next;
    }
    return next;
}

int BoardCellIndex::FindEntryOf(const SP<Entity>& entity) const
{
    if (entity.IsNull())
        return -1;
    const TileCoordinatesComponent* component = entity->PeekInterface<TileCoordinatesComponent>();
    // The entry number is the component's listener slot, so no search is needed; an entity filed
    // by another index gives -1.
    if (component == nullptr || component->GetListener() != this)
        return -1;
    return component->GetListenerSlot();
}

int BoardCellIndex::ListOf(const TileCoordinates& cell) const
{
    if (!IsOnBoard(cell))
        return heads.GetSize() - 1;
    // Row by row: with 9 columns, column 4 of row 2 is list 4 + 2 * 9 = 22.
    return static_cast<int>(cell.GetColumn() + cell.GetRow() * columns);
}

int BoardCellIndex::File(const SP<Entity>& entity)
{
    // Besides sorting out other entities, this is what the unchecked use of component below relies
    // on.
    if (!BoardObjectFacet::EntityConformsToFacet(entity))
        return -1;
    TileCoordinatesComponent* component = entity->PeekInterface<TileCoordinatesComponent>();
    if (component->GetListener() != nullptr)
    {
        // Already filed, here or by another board.
        confused = true;
        return -1;
    }
    int index = -1;
    // Freed entries are reused before the storage grows, so an entry's number says nothing about
    // when its object joined.
    if (freeEntries.GetSize() > 0)
    {
        index = freeEntries[freeEntries.GetSize() - 1];
        freeEntries.RemoveElement(freeEntries.GetSize() - 1);
    }
    else
    {
        index = entries.PushBack(SEntry());
    }
    // Taken only after PushBack, which may move the entries to new storage.
    SEntry& entry = entries[index];
    entry.entity = entity.Get();
    entry.component = component;
    // Rises with each filing, reused entry or not, which gives Link its sort key.
    entry.order = nextOrder++;
    entry.cell = component->GetTileCoordinates();
    // The index comes back as slot in OnTileCoordinatesChanged, so an entry must keep its number
    // while it is filed.
    component->SetListener(this, index);
    Link(index);
    return index;
}

void BoardCellIndex::Touch(int list)
{
    STouch& slot = journal[journalNext];
    // Once the ring is full, journalNext points to the oldest touch, which is overwritten below.
    if (journalCount == kJournalSize)
    {
        // The oldest change may lose one of its lists: from now on it is not known whole.
        journalFrom = slot.change;
    }
    else
    {
        ++journalCount;
    }
    slot.change = changes;
    slot.list = list;
    journalNext = journalNext + 1 < kJournalSize ? journalNext + 1 : 0;
}

void BoardCellIndex::RestartJournal()
{
    // Nothing up to the current change can be looked up any more; the old slots need no wiping, as
    // a count of 0 disowns them.
    journalFrom = changes;
    journalCount = 0;
    journalNext = 0;
}

void BoardCellIndex::Link(int index)
{
    SEntry& entry = entries[index];
    entry.list = ListOf(entry.cell);
    Touch(entry.list);
    // Kept in the order the objects joined; a cell holds a few objects at most.
    int previous = -1;
    int next = heads[entry.list];
    // With orders 3 and 7 in the cell, an object of order 5 goes between them, so one that leaves
    // a cell and returns takes its former place again.
    while (next >= 0 && entries[next].order < entry.order)
    {
        previous = next;
        next = entries[next].next;
    }
    entry.previous = previous;
    entry.next = next;
    if (previous >= 0)
        entries[previous].next = index;
    else
        heads[entry.list] = index;
    if (next >= 0)
        entries[next].previous = index;
}

void BoardCellIndex::Unlink(int index)
{
    SEntry& entry = entries[index];
    Touch(entry.list);
    // An entry without a previous one is the head of its list, so the head moves on to the next.
    if (entry.previous >= 0)
        entries[entry.previous].next = entry.next;
    else
        heads[entry.list] = entry.next;
    if (entry.next >= 0)
        entries[entry.next].previous = entry.previous;
    entry.list = -1;
    entry.previous = -1;
    entry.next = -1;
}

void BoardCellIndex::Release(int index)
{
    // The links are needed to leave the list and the component to stop listening, so both steps
    // come before the entry is reset.
    Unlink(index);
    SEntry& entry = entries[index];
    entry.component->SetListener(nullptr, -1);
    // Lets go of the facets and sets entity to null, which marks the entry as unused for those who
    // walk the entries.
    entry = SEntry();
    freeEntries.PushBack(index);
}

void BoardCellIndex::Clear()
{
    for (SEntry& entry : entries)
    {
        // A component that now reports to another listener is left alone.
        if (entry.component != nullptr && entry.component->GetListener() == this)
            entry.component->SetListener(nullptr, -1);
        // Clearing the vector keeps its elements in storage, so each entry is reset first to let
        // go of its facets.
        entry = SEntry();
    }
    entries.Clear();
    freeEntries.Clear();
    heads.Clear();
    started = false;
    nextOrder = 0;
    RestartJournal();
}
} // namespace GenericSwitcher
