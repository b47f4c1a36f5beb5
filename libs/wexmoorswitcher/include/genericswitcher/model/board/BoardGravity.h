#pragma once
// Gravity and refill of the board. Pieces fall straight down as far as they can and slide
// diagonally into a lower cell that nothing above will fill; spawners then feed the free
// cells of their columns. The board's contents are read into per-cell counts once per call
// and kept current as pieces move, and every list is kept between calls, so a board on
// which nothing moves is examined without allocating.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "genericswitcher/model/board/BoardCellIndex.h"

#include <functional>

namespace Robotlegs
{
class Actor;
}

namespace GenericSwitcher
{
class BoardObjectFacet;
class GravityFacet;
class IBoardGenerator;
class IBoardModel;
class RandomNumbersModel;
class SpawnerFacet;
class TileShareFacet;

class BoardGravity
{
public:
    // Redraws of one cell's object when each one drawn would complete a run: with two kinds
    // the chance that all of them do is below one in a thousand.
    static constexpr int MAX_REDRAWS = 10;

    // The board's events are announced through announcer (the board itself).
    BoardGravity(IBoardModel& board, Robotlegs::Actor& announcer);
    ~BoardGravity();
    BoardGravity(const BoardGravity&) = delete;
    BoardGravity& operator=(const BoardGravity&) = delete;

    // Lets every free gravitational object fall, bottom row first; announces DROPPED once
    // when at least one moved.
    void DropFloatingGravitationalObjects();
    // Each spawner, in random order, feeds the free cells of its column from its own cell down
    // to the first fixed blocker; CREATED_OUT_OF_POSITION once per spawner that made objects.
    // With completesRun, a new object that it says would complete a run is drawn again, at
    // most MAX_REDRAWS times; the last one drawn stays.
    void FillEmptyTilesWithRandomItems(IBoardGenerator* generator, RandomNumbersModel* randomNumbers,
                                       const std::function<bool(const SP<BoardObjectFacet>&)>& completesRun = nullptr);
    // Takes the storage the falls and refills of a board of the board's size need, so that play
    // takes none; meant for a board being set up.
    void PrepareForBoardSize();

private:
    struct SCell
    {
        unsigned short boardObjects;
        unsigned short tileShares;
        unsigned short locks;
        unsigned short pathBlockers;
        // Path blockers that do not fall.
        unsigned short fixedBlockers;
        unsigned short spawners;
        unsigned short gravitationals;
        // The cell index's entry of the first falling object, when the index stands for the lists.
        int firstGravitational = -1;
    };

    // One step of a fall: to the lowest cell of a straight drop, else a diagonal slide; false
    // when the object stays. Each step goes down at least one row.
    bool DropGravitationalFrom(unsigned int& column, unsigned int& row) const;
    // Whether an object on the cell, which is on the board, can take no first step.
    bool HasNoCellBelowToEnter(unsigned int column, unsigned int row) const;
    bool TryDroppingStraightDownFrom(unsigned int column, unsigned int& row) const;
    bool TrySlidingDiagonallyFrom(unsigned int& column, unsigned int& row) const;
    // Lower left first, then lower right.
    bool GetValidDiagonalDropCoordinates(unsigned int& column, unsigned int& row) const;
    bool IsTilePositionFreeForItemToSlideTo(unsigned int column, unsigned int row) const;
    // Whether something above (a falling object or a spawner, before any fixed blocker) will
    // fill the cell straight down.
    bool CanBoardObjectDropStraightDownTo(unsigned int column, unsigned int row) const;
    bool IsNonGravitationalAt(unsigned int column, unsigned int row) const;
    bool IsTileThatCanBeDroppedInto(unsigned int column, unsigned int row) const;
    bool IsTilePathBlockedAtTilePosition(unsigned int column, unsigned int row) const;
    bool IsSpawnerAt(unsigned int column, unsigned int row) const;
    bool IsGravitationalAt(unsigned int column, unsigned int row) const;
    SP<GravityFacet> GetGravityFacetAtTileCoordinates(const TileCoordinates& cell) const;
    // Exactly as many draws as spawners, each with that bound, before anything is made.
    void GetSpawnersInRandomOrder(RandomNumbersModel* randomNumbers);
    // Moves the object and the tile shares that follow it, keeping the cell counts current.
    void MoveGravitational(const SP<GravityFacet>& gravitational, const TileCoordinates& to);

    bool IsOnBoard(unsigned int column, unsigned int row) const { return column < columns && row < rows; }
    int IndexOf(unsigned int column, unsigned int row) const { return static_cast<int>(column + row * columns); }
    // Reads the board's lists into the cell counts; the board's size may have changed. Counts
    // kept current since the cell index last changed are kept as they are.
    void CountCells();
    // Notes that the counts stand for the cell index as it is now.
    void NoteCountsCurrent();
    void RecountCell(const TileCoordinates& cell);
    // Adds a filed object to the counts of its cell, if on the board.
    void CountObject(const BoardCellIndex& index, int entry);
    SCell* CellOf(const TileCoordinates& cell);
    void ReleaseDropLists();
    // Room in the drop lists, and in each of their inner lists, for a drop of a board of
    // count cells.
    void ReserveDropLists(int count);

    IBoardModel& board;
    Robotlegs::Actor& announcer;
    unsigned int columns;
    unsigned int rows;
    bool reportedTooLarge;
    CVector<SCell> cells;
    // The index and its change count the counts stood for when last known current; no index
    // when they are not known to be.
    const BoardCellIndex* countedIndex;
    unsigned long long countedChanges;

    // The lists of the last announcement; kept so their storage serves the next call.
    CVector<SP<GravityFacet>> droppedGravitationals;
    CVector<TileCoordinates> droppedFromTiles;
    CVector<CVector<TileCoordinates>> droppedPaths;
    CVector<CVector<SP<TileShareFacet>>> droppedTileShares;
    CVector<TileCoordinates> path;
    CVector<SP<TileShareFacet>> following;

    CVector<SP<SpawnerFacet>> spawnerOrder;
    CVector<SP<BoardObjectFacet>> created;
};
} // namespace GenericSwitcher
