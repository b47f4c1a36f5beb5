#pragma once
// The board of one played level: a grid of cells holding board objects, seen through facets.
// The level registers it as the board behind IBoardModel; it raises its events on the
// level's dispatcher.

#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/board/BoardCellIndex.h"
#include "genericswitcher/model/board/BoardGravity.h"
#include "genericswitcher/model/board/BoardShuffle.h"
#include "genericswitcher/model/board/BoardSnapshot.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/matcher/MatchableGrid.h"
#include "genericswitcher/model/matcher/StandardLinear3Matcher.h"
#include "robotlegs/Actor.h"

#include <memory>

namespace GenericSwitcher
{
class IBoardGenerator;
class IBoardObjectFactory;
class IMatcher;
class RandomNumbersModel;
class TransformBoardObjectDueToMatchHelper;

class BoardModel : public IBoardModel,
                   public Robotlegs::Actor,
                   private PossibleSwap::IMatchSource,
                   private BoardShuffle::IJudge
{
public:
    // How often a board without a possible swap is made again before the level gives up.
    static const int MAX_BOARD_GENERATIONS = 100;

    // Resolves its collaborators and the named values "numberOfColumns" and "numberOfRows"
    // from the locator; it owns none of them. A missing facet manager or matcher is replaced
    // by one of its own, so that the board still answers.
    explicit BoardModel(Robotlegs::ServiceLocator& locator);
    ~BoardModel() override;

    bool HasGameState() const override { return true; }
    // Replaces the board by the objects under "boardObjects"; a state without that array is
    // logged and leaves the board as it is.
    void FromJsonObject(const Json::CJsonNode& node) override;
    void ToJsonObject(Json::CJsonNode& node) const override;
    const char* GetModelId() const override { return "BoardModel"; }

    unsigned int GetNumberOfColumns() const override { return numberOfColumns; }
    unsigned int GetNumberOfRows() const override { return numberOfRows; }

    const CVector<SP<BoardObjectFacet>>& GetBoardObjects() override;
    const CVector<SP<GravityFacet>>& GetGravitationalObjects() override;
    const CVector<SP<TileShareFacet>>& GetTileShares() override;
    const CVector<SP<MatchableFacet>>& GetMatchables() override;
    const CVector<SP<PathBlockingFacet>>& GetPathBlockers() override;
    const CVector<SP<DestructibleFacet>>& GetDestructibles() override;
    const CVector<SP<SpawnerFacet>>& GetSpawners() override;
    const CVector<SP<SwappableFacet>>& GetSwappables() override;
    const CVector<SP<TunnelFacet>>& GetTunnels() override;
    const CVector<SP<AffectedByBoosterFacet>>& GetAffectedByBoosterObjects() override;

    void StartWithBoardObjects(const CVector<SP<BoardObjectFacet>>& boardObjects, bool keepAsGiven) override;
    void ShuffleItems() override;

    CVector<SP<TileShareFacet>> GetTileShareFacetsFollowingSwappable(const SP<BoardObjectFacet>& boardObject) override;
    void RemoveBoardObject(const SP<BoardObjectFacet>& boardObject) override;
    void RemoveAllBoardObjects() override;
    void AddBoardObject(const SP<BoardObjectFacet>& boardObject) override;
    CVector<SP<BoardObjectFacet>> GetBoardObjectsAtTilePosition(unsigned int column, unsigned int row) override;
    SP<BoardObjectFacet> GetBoardObjectByInstanceId(unsigned int instanceId) override;

    SP<SwappableFacet> GetSelectedSwappable() const override { return selectedSwappable; }
    void SelectSwappable(const SP<SwappableFacet>& swappable) override;
    void UnselectSwappable() override;

    SP<SwappableFacet> GetSwappableAtTileCoordinates(const TileCoordinates& coordinates) override;
    SP<SwappableFacet> GetSwappableAtTilePosition(unsigned int column, unsigned int row) override;
    SP<PathBlockingFacet> GetPathBlockingFacetAtTileCoordinates(const TileCoordinates& coordinates) override;
    SP<PathBlockingFacet> GetPathBlockingFacetAtTilePosition(unsigned int column, unsigned int row) override;
    SP<AffectedByBoosterFacet> GetAffectedByBoosterFacetAtTileCoordinates(const TileCoordinates& coordinates) override;
    SP<AffectedByBoosterFacet> GetAffectedByBoosterFacetAtTilePosition(unsigned int column, unsigned int row) override;

    bool IsTilePositionOnBoard(unsigned int column, unsigned int row) const override;
    bool AreBoardObjectsAdjacent(const SP<BoardObjectFacet>& first, const SP<BoardObjectFacet>& second) const override;
    bool AreTileCoordinatesAdjacent(const TileCoordinates& first, const TileCoordinates& second) const override;
    CVector<SP<SwappableFacet>> GetAdjacentSwappables(const SP<BoardObjectFacet>& boardObject) override;
    CVector<SP<SwappableFacet>>
    GetAdjacentSwappablesIncludingDiagonals(const SP<BoardObjectFacet>& boardObject) override;
    bool WouldSwapResultInMatches(const SP<SwappableFacet>& first, const SP<SwappableFacet>& second) override;
    void SwapSwappables(const SP<SwappableFacet>& first, const SP<SwappableFacet>& second) override;

    bool CanBoardObjectBeAddedToTilePosition(unsigned int column, unsigned int row) override;
    void DropFloatingGravitationalObjects() override;
    bool IsBoardObjectAtTilePositionLocked(unsigned int column, unsigned int row) override;
    bool IsBoardObjectLocked(const SP<BoardObjectFacet>& boardObject) override;
    bool CanMatchableAtTilePositionBeRemoved(unsigned int column, unsigned int row) override;
    bool CanMatchableBeRemoved(const SP<MatchableFacet>& matchable) override;

    bool HasMatches() override;
    void RemoveMatchedItems() override;
    CVector<SP<Match>> GetMatches() override;
    bool CanObjectSpawnAtPosition(unsigned int column, unsigned int row) override;
    void FillEmptyTilesWithRandomItems() override;
    void FillEmptyTilesAvoidingRuns() override;

    bool HasPossibleSwaps() override;
    const CVector<SP<PossibleSwap>>& GetPossibleSwaps() override;

    SP<const UnmatchableTileSharesLookup> GetUnmatchableLookup() override;
    void UpdateBoardSnapshot() override;
    void ClearBoardSnapshot() override;
    FacetManager& GetFacetManager() override { return *facetManager; }

private:
    // The line matcher's kept matches that nobody holds let go of their pieces.
    void ReleaseUnheldMatches();
    // The matches on the board appended to an empty list.
    void FindMatches(CVector<SP<Match>>& matches);
    // For the shuffle: judged with the line matcher's rules on a grid, while no tile share that
    // moves makes cells unmatchable and none of the moving objects' followers is a matchable.
    bool StartJudging(const CVector<SP<BoardObjectFacet>>& objects,
                      const CVector<CVector<SP<TileShareFacet>>>& followers) override;
    int WouldHaveMatches(const CVector<TileCoordinates>& tiles) override;
    bool MightHavePossibleSwap(const CVector<TileCoordinates>& tiles) override;
    bool CanAnyArrangementMatch() override;
    // The matchables that may match: those not standing on an unmatchable cell. The facet
    // list itself when no cell is unmatchable, else the kept list, which ReleaseMatchableSet
    // empties again after use.
    const CVector<SP<MatchableFacet>>& GetMatchableSet();
    void ReleaseMatchableSet();
    // Whether the object, standing in its cell, would be part of a run there.
    bool WouldCompleteRun(const SP<BoardObjectFacet>& object);
    // Searches swaps into the kept list; stops at the first when listing is false.
    bool FindPossibleSwaps(bool listing);
    // Tries swaps on the trial grid, filled from the set; the board's pieces stay where they are.
    bool FindPossibleSwapsOnGrid(const CVector<SP<MatchableFacet>>& set, bool listing);
    // Tries swaps by moving the pieces and asking the matcher; for any matcher and any board.
    bool FindPossibleSwapsByMoving(const CVector<SP<MatchableFacet>>& set, bool listing);
    // Lists a found swap in a kept object nobody else holds, or a new one.
    // made is the match when the search made one; empty, it is made when asked for.
    void ListPossibleSwap(const SP<SwappableFacet>& swappable, const SP<SwappableFacet>& neighbour,
                          const SP<MatchableFacet>& moved, const SP<Match>& made);
    // Asked twice for matches of one board, it makes every match still pending, so that a
    // caller reading them all fills the grid twice instead of once per swap.
    SP<Match> BuildMatch(const PossibleSwap& swap, const SP<Match>& spare) override;
    // The swap's match from the filled trial grid.
    SP<Match> TakeTrialMatch(const PossibleSwap& swap, const SP<Match>& spare);
    // Whether the trial grid holds the set, the first piece of each cell on the board laid out
    // (trialShared tells whether any two share a cell). It is filled again only after the cell
    // index changed, so the questions of one turn share one fill.
    bool FillTrialGrid(const CVector<SP<MatchableFacet>>& set);
    SP<Match> GetMatchAfterSwap(const SP<MatchableFacet>& matchable, const SP<SwappableFacet>& neighbour,
                                const CVector<SP<MatchableFacet>>& set);
    // The changes of the board, without the trial exchanges that were undone.
    unsigned long long GetNumberOfBoardChanges() const;
    // The board as it stands, for the line matcher to keep its grid while it stands; no state
    // when the cell index does not stand for the lists.
    SBoardState GetBoardState() const;
    // The bare exchange of two cells: no tile shares move and nothing is announced.
    static void ExchangeTileCoordinates(BoardObjectFacet& first, BoardObjectFacet& second);
    // The swappables count steps (column, row) away from the object's cell, in their order.
    void AppendSwappablesAround(const SP<BoardObjectFacet>& boardObject, const int (*steps)[2], int count,
                                CVector<SP<SwappableFacet>>& out);
    // Whether a tile share of the cell passes the test.
    bool AnyTileShareAt(unsigned int column, unsigned int row, bool (TileShareFacet::*test)() const);
    // Empties the list and its slots past the end, which would keep what they held alive.
    template <typename T>
    static void ReleaseList(CVector<SP<T>>& list)
    {
        for (SP<T>& entry : list)
            entry = SP<T>();
        list.Clear();
    }

    // From the cell index when it stands for the lists, else from the list.
    template <typename T>
    SP<T> GetFirstFacetAt(const CVector<SP<T>>& facets, SP<T> BoardCellIndex::SEntry::*field, unsigned int column,
                          unsigned int row) const;

    FacetManager* facetManager;
    // A number no other board has: a board's states are told apart by its cell index's count
    // of changes, which only grows.
    const unsigned long long boardNumber;
    IBoardGenerator* boardGenerator;
    SP<SwappableFacet> selectedSwappable;
    IMatcher* matcher;
    RandomNumbersModel* randomNumbers;
    TransformBoardObjectDueToMatchHelper* matchTransformer;
    IBoardObjectFactory* factory;
    BoardSnapshot snapshot;
    unsigned int numberOfColumns;
    unsigned int numberOfRows;
    BoardGravity gravity;
    BoardShuffle shuffle;

    // Kept between calls, so that the questions asked every frame do not allocate.
    CVector<SP<MatchableFacet>> matchableSet;
    CVector<SP<MatchableFacet>> triggerCandidates;
    // The matches a removal of matched items finds, the pieces it takes and their board
    // objects, and whether one is under way.
    CVector<SP<Match>> keptMatchList;
    CVector<SP<MatchableFacet>> keptRemoved;
    CVector<SP<BoardObjectFacet>> keptRemovedObjects;
    bool removingMatched = false;
    SP<const UnmatchableTileSharesLookup> lastUnmatchableLookup;
    // The cell index and its change count when the lookup was last found to hold; no index
    // when that is not known.
    const BoardCellIndex* unmatchableLookupIndex = nullptr;
    unsigned long long unmatchableLookupChanges = 0;
    // The matchables for the trial swaps of the possible-swap search.
    MatchableGrid trialGrid;
    // What the search needs of a cell, read from the cell index the first time a search looks
    // at it (searched holds that search's number): whether a tile share locks it, its first
    // swappable, the swappable of the grid's matchable there, and whether the first swappable
    // belongs to that matchable. A trial that moves pieces puts them back in the same order,
    // and the index's entries stay where they are.
    struct SSwapCell
    {
        unsigned int searched = 0;
        unsigned long long firstOrder = 0;
        bool locked = false;
        bool firstIsGridMatchable = false;
        const SP<SwappableFacet>* first = nullptr;
        const SP<MatchableFacet>* firstMatchable = nullptr;
        const SP<SwappableFacet>* own = nullptr;
    };
    const SSwapCell& GetSwapCell(int cell, const CVector<SP<MatchableFacet>>& set)
    {
        const SSwapCell& info = swapCells[cell];
        return info.searched == swapSearch ? info : ReadSwapCellAt(cell, set);
    }
    const SSwapCell& ReadSwapCellAt(int cell, const CVector<SP<MatchableFacet>>& set);
    void ReadAllSwapCells(const CVector<SP<MatchableFacet>>& set);
    static void ReadSwapCell(SSwapCell& info, const BoardCellIndex::SEntry& object, const MatchableFacet* onGrid);
    const MatchableFacet* GetGridMatchable(int cell, const CVector<SP<MatchableFacet>>& set) const;
    // The swappable of a matchable of the cell, from the cell index; null when it has none.
    const SP<SwappableFacet>* FindOwnSwappable(int cell, const MatchableFacet* matchable) const;
    // The place in the set of a matchable of the cell whose first piece is at first; -1 when
    // the matchable is none of the cell's.
    int FindInCell(int first, const MatchableFacet* matchable, const CVector<SP<MatchableFacet>>& set) const;
    CVector<SSwapCell> swapCells;
    unsigned int swapSearch = 0;
    // The grid cell of each matchable of the set, -1 for one off the board, and the next one
    // of the set in the same cell, -1 after the last.
    CVector<int> setCells;
    CVector<int> nextInCell;
    // What the trial grid was filled from: the index, its change count and the set.
    const BoardCellIndex* trialIndex = nullptr;
    unsigned long long trialChanges = 0;
    const CVector<SP<MatchableFacet>>* trialSet = nullptr;
    int trialSetSize = 0;
    bool trialFilled = false;
    bool trialShared = false;
    // Whether every cell was read for the kept fill.
    bool trialCellsRead = false;
    // The grid's colours in a border of empty cells, for the run tests, and the cell of each key
    // (-1 on the border) and the key of each cell.
    CVector<long long> trialKeys;
    CVector<int> keyCells;
    CVector<int> cellKeys;
    // Read with the cells: 1 at the key of a cell whose one piece of the set is the matchable of
    // its first swappable, unlocked, where a swap is a plain exchange of two keys; 0 on the
    // border, elsewhere, and everywhere while pieces share cells.
    CVector<unsigned char> plainKeys;
    void MarkPlainKeys();
    // Whether the matcher is the line matcher, whose rules the trial grid follows.
    bool matcherIsLinear;
    // The last search's swaps, and every swap object made, reused once nobody else holds it.
    CVector<SP<PossibleSwap>> possibleSwaps;
    CVector<SP<PossibleSwap>> keptSwaps;
    int nextKeptSwap;
    // Index changes made by trial exchanges that were undone: they leave the board as it was.
    unsigned long long undoneChanges;
    // The board changes when a match was last made, and whether one was.
    unsigned long long lastMatchMadeAt;
    bool madeAMatch;

    // For the shuffle's judge: the unmatchable cells, and for each matchable the object whose
    // tile it takes (-1 when it stays), its cell when it stays and its colour; the object of
    // each index entry.
    SP<const UnmatchableTileSharesLookup> judgedLookup;
    CVector<int> judgedMovers;
    CVector<TileCoordinates> judgedHomes;
    CVector<int> judgedColours;
    CVector<int> entryObjects;
    MatchableGrid judgeGrid;
    // For the swap question: whether each object and each matchable can be swapped, whether a
    // follower can, and for each cell whether the objects that stay there lock it or can be
    // swapped; then, for an arrangement, the cells where something can be swapped, the colours
    // and number of the pieces in each cell, and the pieces that can move.
    CVector<unsigned char> judgedObjectSwappable;
    CVector<unsigned char> judgedItemSwappable;
    bool judgedSwappableFollowers = false;
    CVector<unsigned char> judgedLocked;
    CVector<unsigned char> judgedStaySwappable;
    CVector<unsigned char> judgedSwappable;
    CVector<unsigned long long> judgedColourSets;
    CVector<int> judgedPieces;
    CVector<int> judgedMoverCells;
    CVector<int> judgedMoverColours;
    // The colours of the matchables, sorted, for CanAnyArrangementMatch.
    CVector<int> countedColours;

    // The boards a start generated without a possible swap: for each, its number of objects
    // and then every object's type, column and row in the board's order.
    CVector<unsigned int> generatedBoards;

    std::unique_ptr<FacetManager> ownFacetManager;
    std::unique_ptr<IMatcher> ownMatcher;
};
} // namespace GenericSwitcher
