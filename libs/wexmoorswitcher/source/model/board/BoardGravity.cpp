#include "genericswitcher/model/board/BoardGravity.h"

#include "core/base/CLog.h"
#include "genericswitcher/event/BoardObjectsCreatedEvent.h"
#include "genericswitcher/event/GravitationalObjectsDroppedEvent.h"
#include "genericswitcher/model/RandomNumbersModel.h"
#include "genericswitcher/model/board/BoardCellIndex.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "genericswitcher/model/facet/GravityFacet.h"
#include "genericswitcher/model/facet/PathBlockingFacet.h"
#include "genericswitcher/model/facet/SpawnerFacet.h"
#include "genericswitcher/model/facet/TileShareFacet.h"
#include "genericswitcher/model/generator/IBoardGenerator.h"
#include "robotlegs/Actor.h"

namespace GenericSwitcher
{
namespace
{
// Far beyond any board; keeps the cell table's size within an int.
const unsigned long long MAX_CELLS = 1u << 20;

template <typename T>
void ReleaseEach(CVector<SP<T>>& list)
{
    // The slots past the end keep their elements; empty them so nothing is kept alive. Each
    // is swapped out, so only its own count changes.
    for (SP<T>& entry : list)
    {
        SP<T> released;
        released.Swap(entry);
    }
    list.Clear();
}

template <typename T>
inline void ReleaseAll(CVector<SP<T>>& list)
{
    // Most lists are empty when released: the spawners' lists of pieces made, for one.
    if (list.GetSize() > 0)
        ReleaseEach(list);
}
} // namespace

BoardGravity::BoardGravity(IBoardModel& board, Robotlegs::Actor& announcer)
    : board(board)
    , announcer(announcer)
    , columns(0)
    , rows(0)
    , reportedTooLarge(false)
    , countedIndex(nullptr)
    , countedChanges(0)
{
}

BoardGravity::~BoardGravity() {}

void BoardGravity::NoteCountsCurrent()
{
    const BoardCellIndex& index = board.GetFacetManager().GetCellIndex();
    countedIndex = index.IsReliable() ? &index : nullptr;
    countedChanges = index.GetNumberOfChanges();
}

void BoardGravity::CountCells()
{
    const BoardCellIndex& index = board.GetFacetManager().GetCellIndex();
    // Every arrival, departure and change of cell counts as a change of the index, and the counts
    // read nothing else that may change.
    if (countedIndex == &index && index.IsReliable() && board.GetNumberOfColumns() == columns &&
        board.GetNumberOfRows() == rows)
    {
        if (index.GetNumberOfChanges() == countedChanges)
            return;
        // Only the cells the index names as changed since are counted again.
        if (index.VisitCellsChangedSince(countedChanges, [this](unsigned int column, unsigned int row)
                                         { RecountCell(TileCoordinates(column, row)); }))
        {
            NoteCountsCurrent();
            return;
        }
    }
    countedIndex = nullptr;
    columns = board.GetNumberOfColumns();
    rows = board.GetNumberOfRows();
    if (static_cast<unsigned long long>(columns) * rows > MAX_CELLS)
    {
        if (!reportedTooLarge)
            CLog::Error("BoardGravity: a board of %u x %u cells is too large; nothing falls or is spawned", columns,
                        rows);
        reportedTooLarge = true;
        columns = 0;
        rows = 0;
    }
    const int count = static_cast<int>(columns * rows);
    if (cells.GetSize() != count)
    {
        cells.Resize(count);
        ReserveDropLists(count);
    }
    for (SCell& cell : cells)
        cell = SCell();
    if (index.IsReliable())
    {
        for (int entry = 0; entry < index.GetNumberOfEntries(); ++entry)
        {
            if (index.GetEntry(entry).entity != nullptr)
                CountObject(index, entry);
        }
        NoteCountsCurrent();
        return;
    }
    // One walk over each list; objects off the board count nowhere.
    for (const SP<BoardObjectFacet>& object : board.GetBoardObjects())
    {
        if (SCell* cell = CellOf(object->GetTileCoordinates()))
            ++cell->boardObjects;
    }
    for (const SP<TileShareFacet>& tileShare : board.GetTileShares())
    {
        if (SCell* cell = CellOf(tileShare->GetTileCoordinates()))
        {
            ++cell->tileShares;
            if (tileShare->DoesLockObjectInTile())
                ++cell->locks;
        }
    }
    for (const SP<PathBlockingFacet>& blocker : board.GetPathBlockers())
    {
        if (SCell* cell = CellOf(blocker->GetTileCoordinates()))
        {
            ++cell->pathBlockers;
            if (!GravityFacet::EntityConformsToFacet(blocker->GetEntity()))
                ++cell->fixedBlockers;
        }
    }
    for (const SP<SpawnerFacet>& spawner : board.GetSpawners())
    {
        if (SCell* cell = CellOf(spawner->GetTileCoordinates()))
            ++cell->spawners;
    }
    for (const SP<GravityFacet>& gravitational : board.GetGravitationalObjects())
    {
        if (SCell* cell = CellOf(gravitational->GetTileCoordinates()))
            ++cell->gravitationals;
    }
}

void BoardGravity::CountObject(const BoardCellIndex& index, int entry)
{
    const BoardCellIndex::SEntry& object = index.GetEntry(entry);
    SCell* cell = CellOf(object.cell);
    if (cell == nullptr)
        return;
    ++cell->boardObjects;
    if (!object.tileShare.IsNull())
    {
        ++cell->tileShares;
        if (object.tileShare->DoesLockObjectInTile())
            ++cell->locks;
    }
    if (!object.pathBlocker.IsNull())
    {
        ++cell->pathBlockers;
        // The index keeps the object's falling facet when it has one.
        if (object.gravitational.IsNull())
            ++cell->fixedBlockers;
    }
    if (!object.spawner.IsNull())
        ++cell->spawners;
    if (!object.gravitational.IsNull())
    {
        ++cell->gravitationals;
        // The entries are walked in storage order; the cell's objects stand in board order.
        if (cell->firstGravitational < 0 || object.order < index.GetEntry(cell->firstGravitational).order)
            cell->firstGravitational = entry;
    }
}

BoardGravity::SCell* BoardGravity::CellOf(const TileCoordinates& coordinates)
{
    if (!IsOnBoard(coordinates.GetColumn(), coordinates.GetRow()))
        return nullptr;
    return &cells[IndexOf(coordinates.GetColumn(), coordinates.GetRow())];
}

void BoardGravity::RecountCell(const TileCoordinates& coordinates)
{
    const unsigned int column = coordinates.GetColumn();
    const unsigned int row = coordinates.GetRow();
    if (!IsOnBoard(column, row))
        return;
    SCell cell = SCell();
    const BoardCellIndex& index = board.GetFacetManager().GetCellIndex();
    if (index.IsReliable())
    {
        cells[IndexOf(column, row)] = cell;
        for (int entry = index.GetFirstAt(column, row); entry >= 0; entry = index.GetNextAt(entry))
            CountObject(index, entry);
        return;
    }
    for (const SP<BoardObjectFacet>& object : board.GetBoardObjects())
    {
        if (object->HasTileCoordinatesColumnAndRow(column, row))
            ++cell.boardObjects;
    }
    for (const SP<TileShareFacet>& tileShare : board.GetTileShares())
    {
        if (!tileShare->HasTileCoordinatesColumnAndRow(column, row))
            continue;
        ++cell.tileShares;
        if (tileShare->DoesLockObjectInTile())
            ++cell.locks;
    }
    for (const SP<PathBlockingFacet>& blocker : board.GetPathBlockers())
    {
        if (!blocker->HasTileCoordinatesColumnAndRow(column, row))
            continue;
        ++cell.pathBlockers;
        if (!GravityFacet::EntityConformsToFacet(blocker->GetEntity()))
            ++cell.fixedBlockers;
    }
    for (const SP<SpawnerFacet>& spawner : board.GetSpawners())
    {
        if (spawner->HasTileCoordinatesColumnAndRow(column, row))
            ++cell.spawners;
    }
    for (const SP<GravityFacet>& gravitational : board.GetGravitationalObjects())
    {
        if (gravitational->HasTileCoordinatesColumnAndRow(column, row))
            ++cell.gravitationals;
    }
    cells[IndexOf(column, row)] = cell;
}

bool BoardGravity::IsTilePathBlockedAtTilePosition(unsigned int column, unsigned int row) const
{
    return IsOnBoard(column, row) && cells[IndexOf(column, row)].pathBlockers > 0;
}

bool BoardGravity::IsNonGravitationalAt(unsigned int column, unsigned int row) const
{
    return IsOnBoard(column, row) && cells[IndexOf(column, row)].fixedBlockers > 0;
}

bool BoardGravity::IsSpawnerAt(unsigned int column, unsigned int row) const
{
    return IsOnBoard(column, row) && cells[IndexOf(column, row)].spawners > 0;
}

bool BoardGravity::IsGravitationalAt(unsigned int column, unsigned int row) const
{
    return IsOnBoard(column, row) && cells[IndexOf(column, row)].gravitationals > 0;
}

bool BoardGravity::IsTileThatCanBeDroppedInto(unsigned int column, unsigned int row) const
{
    return IsOnBoard(column, row) && !IsTilePathBlockedAtTilePosition(column, row);
}

bool BoardGravity::CanBoardObjectDropStraightDownTo(unsigned int column, unsigned int row) const
{
    // Upwards from the cell above to row 0; the first fixed blocker, spawner or falling object
    // decides.
    for (unsigned int above = row; above > 0;)
    {
        --above;
        if (IsNonGravitationalAt(column, above))
            return false;
        if (IsSpawnerAt(column, above))
            return true;
        // Locked or not: a locked object is freed later and falls in then.
        if (IsGravitationalAt(column, above))
            return true;
    }
    return false;
}

bool BoardGravity::IsTilePositionFreeForItemToSlideTo(unsigned int column, unsigned int row) const
{
    return IsOnBoard(column, row) && !IsTilePathBlockedAtTilePosition(column, row) && !IsSpawnerAt(column, row) &&
           !CanBoardObjectDropStraightDownTo(column, row);
}

bool BoardGravity::HasNoCellBelowToEnter(unsigned int column, unsigned int row) const
{
    // The cells a first step would enter, straight down or diagonally, must be on the board and
    // unblocked; on a full board none is, and no step is tried.
    const unsigned int below = row + 1;
    if (below >= rows)
        return true;
    const SCell* const under = &cells[IndexOf(column, below)];
    return under->pathBlockers > 0 && (column == 0 || under[-1].pathBlockers > 0) &&
           (column + 1 >= columns || under[1].pathBlockers > 0);
}

bool BoardGravity::TryDroppingStraightDownFrom(unsigned int column, unsigned int& row) const
{
    unsigned int below = row + 1;
    if (!IsTileThatCanBeDroppedInto(column, below))
        return false;
    // The whole free run below is one step.
    while (IsTileThatCanBeDroppedInto(column, below + 1))
        ++below;
    row = below;
    return true;
}

bool BoardGravity::GetValidDiagonalDropCoordinates(unsigned int& column, unsigned int& row) const
{
    const unsigned int below = row + 1;
    // Column 0 has no left neighbour: column - 1 wraps and is off the board.
    const unsigned int left = column - 1;
    const unsigned int right = column + 1;
    if (IsTilePositionFreeForItemToSlideTo(left, below))
    {
        column = left;
        row = below;
        return true;
    }
    if (IsTilePositionFreeForItemToSlideTo(right, below))
    {
        column = right;
        row = below;
        return true;
    }
    return false;
}

bool BoardGravity::TrySlidingDiagonallyFrom(unsigned int& column, unsigned int& row) const
{
    return GetValidDiagonalDropCoordinates(column, row);
}

bool BoardGravity::DropGravitationalFrom(unsigned int& column, unsigned int& row) const
{
    return TryDroppingStraightDownFrom(column, row) || TrySlidingDiagonallyFrom(column, row);
}

SP<GravityFacet> BoardGravity::GetGravityFacetAtTileCoordinates(const TileCoordinates& cell) const
{
    if (!IsGravitationalAt(cell.GetColumn(), cell.GetRow()))
        return SP<GravityFacet>();
    const BoardCellIndex& index = board.GetFacetManager().GetCellIndex();
    if (index.IsReliable())
        return index.GetFirstFacetAt(&BoardCellIndex::SEntry::gravitational, cell.GetColumn(), cell.GetRow());
    for (const SP<GravityFacet>& gravitational : board.GetGravitationalObjects())
    {
        if (gravitational->GetTileCoordinates() == cell)
            return gravitational;
    }
    return SP<GravityFacet>();
}

void BoardGravity::MoveGravitational(const SP<GravityFacet>& gravitational, const TileCoordinates& to)
{
    const TileCoordinates from = gravitational->GetTileCoordinates();
    ReleaseAll(following);
    const BoardCellIndex& index = board.GetFacetManager().GetCellIndex();
    if (index.IsReliable())
    {
        for (int entry = index.GetFirstAt(from.GetColumn(), from.GetRow()); entry >= 0; entry = index.GetNextAt(entry))
        {
            const SP<TileShareFacet>& tileShare = index.GetEntry(entry).tileShare;
            if (!tileShare.IsNull() && tileShare->DoesFollowObjectFromTile())
                following.PushBack(tileShare);
        }
    }
    else
    {
        for (const SP<TileShareFacet>& tileShare : board.GetTileShares())
        {
            if (tileShare->GetTileCoordinates() == from && tileShare->DoesFollowObjectFromTile())
                following.PushBack(tileShare);
        }
    }
    // Every facet of the entity shares its cell, so the object moves in every list at once.
    gravitational->SetTileCoordinates(to);
    for (const SP<TileShareFacet>& tileShare : following)
        tileShare->SetTileCoordinates(to);
    RecountCell(from);
    RecountCell(to);
}

void BoardGravity::PrepareForBoardSize()
{
    const unsigned long long count =
        static_cast<unsigned long long>(board.GetNumberOfColumns()) * board.GetNumberOfRows();
    if (count > MAX_CELLS)
        return;
    // The counts are read only once a count has filled them for the board's size.
    if (cells.GetSize() != static_cast<int>(count))
        cells.Resize(static_cast<int>(count));
    ReserveDropLists(static_cast<int>(count));
    // Most boards have a spawner a column at most.
    spawnerOrder.Reserve(static_cast<int>(board.GetNumberOfColumns()));
    created.Reserve(static_cast<int>(board.GetNumberOfColumns()));
}

void BoardGravity::ReserveDropLists(int count)
{
    // An object falls at most once a drop, so the lists of a drop never grow past count;
    // growing would copy the kept inner lists into new storage.
    droppedGravitationals.Reserve(count);
    droppedFromTiles.Reserve(count);
    droppedPaths.Reserve(count);
    droppedTileShares.Reserve(count);
    // A fall ends within the board's height; few tile shares follow an object.
    const int height = static_cast<int>(board.GetNumberOfRows());
    const int followers = 4;
    path.Reserve(height);
    following.Reserve(followers);
    // The slots past the end keep their storage for the drops to come; those of the last
    // announcement stay as they are until the next drop lets go of them.
    const int paths = droppedPaths.GetSize();
    while (droppedPaths.GetSize() < count)
        droppedPaths.PushBackKept().Reserve(height);
    droppedPaths.Resize(paths);
    const int shares = droppedTileShares.GetSize();
    while (droppedTileShares.GetSize() < count)
        droppedTileShares.PushBackKept().Reserve(followers);
    droppedTileShares.Resize(shares);
}

void BoardGravity::ReleaseDropLists()
{
    ReleaseAll(droppedGravitationals);
    droppedFromTiles.Clear();
    droppedPaths.Clear();
    for (CVector<SP<TileShareFacet>>& list : droppedTileShares)
        ReleaseAll(list);
    droppedTileShares.Clear();
}

void BoardGravity::DropFloatingGravitationalObjects()
{
    CountCells();
    ReleaseDropLists();
    const BoardCellIndex& index = board.GetFacetManager().GetCellIndex();
    const bool reliable = index.IsReliable();
    // Bottom row first: the objects below have settled before an object above moves, and a
    // cell an object leaves is seen by the objects above it.
    for (unsigned int row = rows; row > 0;)
    {
        --row;
        // Nothing in the row can take a step while every cell of the row below is blocked; the
        // row's own falls only fill cells below it. On a full board no row is looked at.
        const unsigned int below = row + 1;
        if (below >= rows)
            continue;
        // Looked at for every row of every drop: a plain walk along the row below.
        const SCell* const rowBelow = &cells[IndexOf(0, below)];
        bool anyOpenBelow = false;
        for (unsigned int column = 0; column < columns; ++column)
        {
            if (rowBelow[column].pathBlockers == 0)
            {
                anyOpenBelow = true;
                break;
            }
        }
        if (!anyOpenBelow)
            continue;
        for (unsigned int column = 0; column < columns; ++column)
        {
            const SCell& cell = cells[IndexOf(column, row)];
            if (cell.locks > 0 || cell.gravitationals == 0 || HasNoCellBelowToEnter(column, row))
                continue;
            // The path is found while the object still stands at its start, the cell it was
            // found in; rows only grow, so it ends within the board's height. It reads only
            // the cell counts, so the object itself is looked up only when it falls.
            const TileCoordinates start(column, row);
            path.Clear();
            unsigned int toColumn = column;
            unsigned int toRow = row;
            while (DropGravitationalFrom(toColumn, toRow))
                path.PushBack(TileCoordinates(toColumn, toRow));
            if (path.GetSize() == 0)
                continue;
            const TileCoordinates current(toColumn, toRow);
            // The object stays in its index entry while it moves; a fall only changes cells
            // below the rows still to come.
            const int first = cells[IndexOf(column, row)].firstGravitational;
            SP<GravityFacet> listed;
            if (!reliable)
                listed = GetGravityFacetAtTileCoordinates(start);
            const SP<GravityFacet>& gravitational =
                reliable && first >= 0 ? index.GetEntry(first).gravitational : listed;
            if (gravitational.IsNull())
                continue;
            droppedFromTiles.PushBack(start);
            MoveGravitational(gravitational, current);
            droppedGravitationals.PushBack(gravitational);
            // Filled in place: assigning a list would let go of the slot's kept storage.
            CVector<SP<TileShareFacet>>& dropShares = droppedTileShares.PushBackKept();
            dropShares.Clear();
            for (const SP<TileShareFacet>& tileShare : following)
                dropShares.PushBack(tileShare);
            // The slot keeps the storage of an earlier drop's path.
            CVector<TileCoordinates>& dropPath = droppedPaths.PushBackKept();
            dropPath.Clear();
            for (const TileCoordinates& tile : path)
                dropPath.PushBack(tile);
        }
    }
    // Each move recounted both its cells; what the listeners change is seen by the next count.
    if (countedIndex != nullptr)
        NoteCountsCurrent();
    if (droppedGravitationals.GetSize() > 0)
    {
        announcer.Dispatch(GravitationalObjectsDroppedEvent(GravitationalObjectsDroppedEvent::DROPPED,
                                                            droppedGravitationals, droppedFromTiles, droppedPaths,
                                                            droppedTileShares));
    }
    ReleaseAll(following);
}

void BoardGravity::GetSpawnersInRandomOrder(RandomNumbersModel* randomNumbers)
{
    ReleaseAll(spawnerOrder);
    for (const SP<SpawnerFacet>& spawner : board.GetSpawners())
        spawnerOrder.PushBack(spawner);
    const int count = spawnerOrder.GetSize();
    if (randomNumbers == nullptr)
        return;
    for (int index = 0; index < count; ++index)
    {
        const int other = static_cast<int>(randomNumbers->NextInt(static_cast<unsigned int>(count)));
        if (other == index)
            continue;
        spawnerOrder[index].Swap(spawnerOrder[other]);
    }
}

void BoardGravity::FillEmptyTilesWithRandomItems(IBoardGenerator* generator, RandomNumbersModel* randomNumbers,
                                                 const std::function<bool(const SP<BoardObjectFacet>&)>& completesRun)
{
    GetSpawnersInRandomOrder(randomNumbers);
    if (spawnerOrder.GetSize() == 0)
        return;
    if (generator == nullptr)
    {
        CLog::Error("BoardGravity: no board generator; %d spawners stay idle", spawnerOrder.GetSize());
        ReleaseAll(spawnerOrder);
        return;
    }
    CountCells();
    for (const SP<SpawnerFacet>& spawner : spawnerOrder)
    {
        const TileCoordinates spawnerCell = spawner->GetTileCoordinates();
        const unsigned int column = spawnerCell.GetColumn();
        // A spawner off the board feeds no cell.
        if (column >= columns)
            continue;
        ReleaseAll(created);
        // Below a fixed blocker (the spawner's own cell included) the column is fed no more.
        for (unsigned int row = spawnerCell.GetRow(); row < rows; ++row)
        {
            // A cell takes a new object when whatever stands on it is a tile share.
            const SCell& cell = cells[IndexOf(column, row)];
            if (cell.boardObjects == cell.tileShares)
            {
                SP<BoardObjectFacet> object = generator->CreateSpawnedBoardObject(board);
                if (!object.IsNull() && completesRun)
                {
                    // Judged in its cell before it is on the board.
                    object->SetTileCoordinates(TileCoordinates(column, row));
                    for (int redraw = 0; redraw < MAX_REDRAWS && completesRun(object); ++redraw)
                    {
                        const SP<BoardObjectFacet> other = generator->CreateSpawnedBoardObject(board);
                        if (other.IsNull())
                            break;
                        object = other;
                        object->SetTileCoordinates(TileCoordinates(column, row));
                    }
                }
                if (object.IsNull())
                {
                    CLog::Warning("BoardGravity: the generator made no object for cell (%u, %u); the cell stays empty",
                                  column, row);
                }
                else
                {
                    // The counts stay current when filing the object is the index's only change
                    // since they were.
                    const BoardCellIndex& index = board.GetFacetManager().GetCellIndex();
                    const unsigned long long before = index.GetNumberOfChanges();
                    const bool current = countedIndex == &index && before == countedChanges;
                    object->SetTileCoordinates(TileCoordinates(column, row));
                    // On the board at once, so that the next object's counts include it.
                    board.AddBoardObject(object);
                    RecountCell(TileCoordinates(column, row));
                    if (current && index.GetNumberOfChanges() == before + 1)
                        NoteCountsCurrent();
                    else
                        countedIndex = nullptr;
                    created.PushBack(object);
                }
            }
            // Read again: the new object was counted in its cell.
            if (cells[IndexOf(column, row)].fixedBlockers > 0)
                break;
        }
        if (created.GetSize() > 0)
            announcer.Dispatch(BoardObjectsCreatedEvent(BoardObjectsCreatedEvent::CREATED_OUT_OF_POSITION, created));
    }
    ReleaseAll(created);
    ReleaseAll(spawnerOrder);
}
} // namespace GenericSwitcher
