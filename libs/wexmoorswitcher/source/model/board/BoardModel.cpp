#include "genericswitcher/model/board/BoardModel.h"

#include "core/base/CLog.h"
#include "genericswitcher/entity/IBoardObjectFactory.h"
#include "genericswitcher/event/BoardCreationFailedEvent.h"
#include "genericswitcher/event/BoardObjectsCollectedEvent.h"
#include "genericswitcher/event/BoardObjectsCreatedEvent.h"
#include "genericswitcher/event/BoardObjectsRemovedEvent.h"
#include "genericswitcher/event/MatchedEvent.h"
#include "genericswitcher/event/SwapEvent.h"
#include "genericswitcher/event/SwappableSelectEvent.h"
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/RandomNumbersModel.h"
#include "genericswitcher/model/board/UnmatchableTileSharesLookup.h"
#include "genericswitcher/model/facet/AffectedByBoosterFacet.h"
#include "genericswitcher/model/facet/DestructibleFacet.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/GravityFacet.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/facet/PathBlockingFacet.h"
#include "genericswitcher/model/facet/SpawnerFacet.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "genericswitcher/model/facet/TileShareFacet.h"
#include "genericswitcher/model/facet/TunnelFacet.h"
#include "genericswitcher/model/generator/IBoardGenerator.h"
#include "genericswitcher/model/matcher/IMatcher.h"
#include "genericswitcher/model/matcher/Match.h"
#include "genericswitcher/model/matcher/StandardLinear3Matcher.h"
#include "genericswitcher/util/TransformBoardObjectDueToMatchHelper.h"
#include "json/CJsonNode.h"
#include "robotlegs/ServiceLocator.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <typeinfo>

namespace GenericSwitcher
{
namespace
{
unsigned int ResolveSize(Robotlegs::ServiceLocator& locator, const char* name)
{
    const unsigned int* value = locator.ResolveValue<unsigned int>(name);
    if (value == nullptr)
    {
        CLog::Error("BoardModel: no value \"%s\"; the board has no cells", name);
        return 0;
    }
    return *value;
}

// In the judge's table of index entries: a follower, which moves but is no object of its own.
const int FOLLOWER = -2;
// A cell of the trial keys that holds no matchable; no colour, an int, equals it.
const long long NO_COLOUR = LLONG_MIN;
// The trial keys keep this many empty cells around the board, so that a run test needs no bounds.
const int KEY_BORDER = 2;
// Boards up to this many cells have the lists of a removal made with them.
const unsigned long long MAX_KEPT_CELLS = 1u << 16;

// Whether the piece of colour moved to the cell to would have two alike in a line beside it
// there: a fixed pattern of the eight cells within two steps of to, the cell it left holding
// what stays there.
bool HasRunAfterMove(const long long* keys, int stride, int to, long long colour)
{
    // Ones and zeros, combined without branches.
    const auto alike = [keys, colour](int cell) -> int { return keys[cell] == colour ? 1 : 0; };
    const int left = alike(to - 1);
    const int right = alike(to + 1);
    const int up = alike(to - stride);
    const int down = alike(to + stride);
    return ((left & (right | alike(to - 2))) | (right & alike(to + 2)) | (up & (down | alike(to - 2 * stride))) |
            (down & alike(to + 2 * stride))) != 0;
}

// Whether no object is empty and none stands twice.
bool AreDistinctObjects(const CVector<SP<BoardObjectFacet>>& boardObjects)
{
    CVector<const Entity*> entities;
    entities.Reserve(boardObjects.GetSize());
    for (const SP<BoardObjectFacet>& boardObject : boardObjects)
    {
        if (boardObject.IsNull())
            return false;
        entities.PushBack(boardObject->GetOwnEntity());
    }
    std::sort(entities.begin(), entities.end());
    return std::adjacent_find(entities.begin(), entities.end()) == entities.end();
}

// Whether the standing objects begin with these, in this order.
bool BeginsWith(const CVector<SP<BoardObjectFacet>>& standing, const CVector<SP<BoardObjectFacet>>& boardObjects)
{
    if (standing.GetSize() < boardObjects.GetSize())
        return false;
    for (int i = 0; i < boardObjects.GetSize(); ++i)
    {
        if (standing[i]->GetOwnEntity() != boardObjects[i]->GetOwnEntity())
            return false;
    }
    return true;
}

// Whether boards holds, among boards written as AppendBoard writes them, one with these objects
// in this order, each of the same type in the same cell.
bool HoldsBoard(const CVector<unsigned int>& boards, const CVector<SP<BoardObjectFacet>>& standing)
{
    const unsigned int count = static_cast<unsigned int>(standing.GetSize());
    for (int at = 0; at < boards.GetSize(); at += 1 + 3 * static_cast<int>(boards[at]))
    {
        if (boards[at] != count)
            continue;
        int same = 0;
        for (const SP<BoardObjectFacet>& object : standing)
        {
            const TileCoordinates cell = object->GetTileCoordinates();
            const int entry = at + 1 + 3 * same;
            if (boards[entry] != object->GetTypeId() || boards[entry + 1] != cell.GetColumn() ||
                boards[entry + 2] != cell.GetRow())
                break;
            ++same;
        }
        if (same == standing.GetSize())
            return true;
    }
    return false;
}

void AppendBoard(CVector<unsigned int>& boards, const CVector<SP<BoardObjectFacet>>& standing)
{
    boards.PushBack(static_cast<unsigned int>(standing.GetSize()));
    for (const SP<BoardObjectFacet>& object : standing)
    {
        const TileCoordinates cell = object->GetTileCoordinates();
        boards.PushBack(object->GetTypeId());
        boards.PushBack(cell.GetColumn());
        boards.PushBack(cell.GetRow());
    }
}

bool ContainsEntityOf(const CVector<SP<MatchableFacet>>& list, const MatchableFacet& facet)
{
    for (const SP<MatchableFacet>& entry : list)
    {
        if (entry->ReferencesSameEntityAs(facet))
            return true;
    }
    return false;
}

unsigned long long TakeBoardNumber()
{
    static std::atomic<unsigned long long> last(0);
    return ++last;
}
} // namespace

BoardModel::BoardModel(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , facetManager(locator.Resolve<FacetManager>())
    , boardNumber(TakeBoardNumber())
    , boardGenerator(locator.Resolve<IBoardGenerator>())
    , matcher(locator.Resolve<IMatcher>())
    , randomNumbers(locator.Resolve<RandomNumbersModel>())
    , matchTransformer(locator.Resolve<TransformBoardObjectDueToMatchHelper>())
    , factory(locator.Resolve<IBoardObjectFactory>())
    , numberOfColumns(ResolveSize(locator, "numberOfColumns"))
    , numberOfRows(ResolveSize(locator, "numberOfRows"))
    , gravity(*this, *this)
    , shuffle(*this, *this, this)
    , matcherIsLinear(false)
    , nextKeptSwap(0)
    , undoneChanges(0)
    , lastMatchMadeAt(0)
    , madeAMatch(false)
{
    if (facetManager == nullptr)
    {
        CLog::Error("BoardModel: no facet manager registered; the board keeps its own");
        ownFacetManager.reset(new FacetManager());
        facetManager = ownFacetManager.get();
    }
    if (matcher == nullptr)
    {
        CLog::Warning("BoardModel: no matcher registered; using the line matcher");
        ownMatcher.reset(new StandardLinear3Matcher());
        matcher = ownMatcher.get();
    }
    facetManager->GetCellIndex().Start(*facetManager, numberOfColumns, numberOfRows);
    // A matcher of another kind may match otherwise than the grid search assumes.
    matcherIsLinear = typeid(*matcher) == typeid(StandardLinear3Matcher);
}

BoardModel::~BoardModel()
{
    // A swap held elsewhere must not ask this board for its match any more.
    for (const SP<PossibleSwap>& swap : keptSwaps)
        swap->Detach();
}

const CVector<SP<BoardObjectFacet>>& BoardModel::GetBoardObjects()
{
    return facetManager->GetFacetTypeInstancesNonConst<BoardObjectFacet>();
}

const CVector<SP<GravityFacet>>& BoardModel::GetGravitationalObjects()
{
    return facetManager->GetFacetTypeInstancesNonConst<GravityFacet>();
}

const CVector<SP<TileShareFacet>>& BoardModel::GetTileShares()
{
    return facetManager->GetFacetTypeInstancesNonConst<TileShareFacet>();
}

const CVector<SP<MatchableFacet>>& BoardModel::GetMatchables()
{
    return facetManager->GetFacetTypeInstancesNonConst<MatchableFacet>();
}

const CVector<SP<PathBlockingFacet>>& BoardModel::GetPathBlockers()
{
    return facetManager->GetFacetTypeInstancesNonConst<PathBlockingFacet>();
}

const CVector<SP<DestructibleFacet>>& BoardModel::GetDestructibles()
{
    return facetManager->GetFacetTypeInstancesNonConst<DestructibleFacet>();
}

const CVector<SP<SpawnerFacet>>& BoardModel::GetSpawners()
{
    return facetManager->GetFacetTypeInstancesNonConst<SpawnerFacet>();
}

const CVector<SP<SwappableFacet>>& BoardModel::GetSwappables()
{
    return facetManager->GetFacetTypeInstancesNonConst<SwappableFacet>();
}

const CVector<SP<TunnelFacet>>& BoardModel::GetTunnels()
{
    return facetManager->GetFacetTypeInstancesNonConst<TunnelFacet>();
}

const CVector<SP<AffectedByBoosterFacet>>& BoardModel::GetAffectedByBoosterObjects()
{
    return facetManager->GetFacetTypeInstancesNonConst<AffectedByBoosterFacet>();
}

void BoardModel::StartWithBoardObjects(const CVector<SP<BoardObjectFacet>>& boardObjects, bool keepAsGiven)
{
    bool generated = false;
    // Whether each object of the layout stands once, so that a board that still begins with
    // them needs only its generated objects taken off to be as the layout left it.
    const bool distinct = AreDistinctObjects(boardObjects);
    bool layoutLeads = false;
    // A layout on which no arrangement has a possible swap would otherwise be made forever.
    for (int generation = 1; generation <= MAX_BOARD_GENERATIONS; ++generation)
    {
        if (layoutLeads)
        {
            const CVector<SP<BoardObjectFacet>>& standing = GetBoardObjects();
            facetManager->RemoveEntitiesByFacets(standing, boardObjects.GetSize());
        }
        else
        {
            RemoveAllBoardObjects();
            for (const SP<BoardObjectFacet>& boardObject : boardObjects)
                AddBoardObject(boardObject);
        }
        if (boardGenerator == nullptr)
        {
            CLog::Error("BoardModel: no board generator registered; the board cannot be made");
            generated = false;
            break;
        }
        generated = boardGenerator->Generate(*this);
        if (!generated || keepAsGiven)
            break;
        // The layout stays as it is and a generated object is of its type alone, so a board
        // generated again has no possible swap either. Small boards come back often.
        const bool generatedBefore = HoldsBoard(generatedBoards, GetBoardObjects());
        if (!generatedBefore && HasPossibleSwaps())
            break;
        if (!generatedBefore)
            AppendBoard(generatedBoards, GetBoardObjects());
        if (generation == MAX_BOARD_GENERATIONS)
        {
            CLog::Error("BoardModel: no board with a possible swap after %d generations", MAX_BOARD_GENERATIONS);
            generated = false;
        }
        layoutLeads =
            distinct && facetManager->GetCellIndex().IsReliable() && BeginsWith(GetBoardObjects(), boardObjects);
    }
    generatedBoards.Clear();
    gravity.PrepareForBoardSize();
    // What a removal of matched pieces keeps is made with the board, not in the first move
    // that removes pieces: a piece is removed once, and a match takes three at least.
    const unsigned long long cells = static_cast<unsigned long long>(numberOfColumns) * numberOfRows;
    if (cells <= MAX_KEPT_CELLS)
    {
        keptRemoved.Reserve(static_cast<int>(cells));
        keptRemovedObjects.Reserve(static_cast<int>(cells));
        keptMatchList.Reserve(static_cast<int>(cells / 3 + 1));
    }
    if (generated)
    {
        const CVector<SP<BoardObjectFacet>> created = GetBoardObjects();
        Dispatch(BoardObjectsCreatedEvent(BoardObjectsCreatedEvent::CREATED_IN_POSITION, created));
    }
    else
    {
        Dispatch(BoardCreationFailedEvent(BoardCreationFailedEvent::BOARD_CREATION_FAILED));
    }
}

CVector<SP<TileShareFacet>> BoardModel::GetTileShareFacetsFollowingSwappable(const SP<BoardObjectFacet>& boardObject)
{
    CVector<SP<TileShareFacet>> result;
    if (boardObject.IsNull())
        return result;
    const TileCoordinates cell = boardObject->GetTileCoordinates();
    const BoardCellIndex& index = facetManager->GetCellIndex();
    if (index.IsReliable())
    {
        for (int entry = index.GetFirstAt(cell.GetColumn(), cell.GetRow()); entry >= 0; entry = index.GetNextAt(entry))
        {
            const SP<TileShareFacet>& tileShare = index.GetEntry(entry).tileShare;
            if (!tileShare.IsNull() && tileShare->DoesFollowObjectFromTile())
                result.PushBack(tileShare);
        }
        return result;
    }
    for (const SP<TileShareFacet>& tileShare : GetTileShares())
    {
        if (tileShare->GetTileCoordinates() == cell && tileShare->DoesFollowObjectFromTile())
            result.PushBack(tileShare);
    }
    return result;
}

void BoardModel::RemoveBoardObject(const SP<BoardObjectFacet>& boardObject)
{
    facetManager->RemoveEntityByFacet(boardObject);
}

void BoardModel::RemoveAllBoardObjects()
{
    // A copy: removal changes the list being walked.
    const CVector<SP<BoardObjectFacet>> boardObjects = GetBoardObjects();
    facetManager->RemoveEntitiesByFacets(boardObjects);
    ReleaseUnheldMatches();
}

void BoardModel::AddBoardObject(const SP<BoardObjectFacet>& boardObject)
{
    if (boardObject.IsNull())
        return;
    facetManager->AddEntity(boardObject->GetEntity());
}

CVector<SP<BoardObjectFacet>> BoardModel::GetBoardObjectsAtTilePosition(unsigned int column, unsigned int row)
{
    CVector<SP<BoardObjectFacet>> result;
    const BoardCellIndex& index = facetManager->GetCellIndex();
    if (index.IsReliable())
    {
        for (int entry = index.GetFirstAt(column, row); entry >= 0; entry = index.GetNextAt(entry))
            result.PushBack(index.GetEntry(entry).boardObject);
        return result;
    }
    for (const SP<BoardObjectFacet>& boardObject : GetBoardObjects())
    {
        if (boardObject->HasTileCoordinatesColumnAndRow(column, row))
            result.PushBack(boardObject);
    }
    return result;
}

SP<BoardObjectFacet> BoardModel::GetBoardObjectByInstanceId(unsigned int instanceId)
{
    for (const SP<BoardObjectFacet>& boardObject : GetBoardObjects())
    {
        if (boardObject->GetInstanceId() == instanceId)
            return boardObject;
    }
    return SP<BoardObjectFacet>();
}

void BoardModel::SelectSwappable(const SP<SwappableFacet>& swappable)
{
    if (!selectedSwappable.IsNull())
        UnselectSwappable();
    selectedSwappable = swappable;
    Dispatch(SwappableSelectEvent(SwappableSelectEvent::SELECTED, swappable));
}

void BoardModel::UnselectSwappable()
{
    if (selectedSwappable.IsNull())
        return;
    const SP<SwappableFacet> previous = selectedSwappable;
    selectedSwappable = SP<SwappableFacet>();
    Dispatch(SwappableSelectEvent(SwappableSelectEvent::UNSELECTED, previous));
}

template <typename T>
SP<T> BoardModel::GetFirstFacetAt(const CVector<SP<T>>& facets, SP<T> BoardCellIndex::SEntry::*field,
                                  unsigned int column, unsigned int row) const
{
    if (!IsTilePositionOnBoard(column, row))
        return SP<T>();
    const BoardCellIndex& index = facetManager->GetCellIndex();
    if (index.IsReliable())
        return index.GetFirstFacetAt(field, column, row);
    for (const SP<T>& facet : facets)
    {
        if (facet->HasTileCoordinatesColumnAndRow(column, row))
            return facet;
    }
    return SP<T>();
}

SP<SwappableFacet> BoardModel::GetSwappableAtTileCoordinates(const TileCoordinates& coordinates)
{
    return GetSwappableAtTilePosition(coordinates.GetColumn(), coordinates.GetRow());
}

SP<SwappableFacet> BoardModel::GetSwappableAtTilePosition(unsigned int column, unsigned int row)
{
    return GetFirstFacetAt(GetSwappables(), &BoardCellIndex::SEntry::swappable, column, row);
}

SP<PathBlockingFacet> BoardModel::GetPathBlockingFacetAtTileCoordinates(const TileCoordinates& coordinates)
{
    return GetPathBlockingFacetAtTilePosition(coordinates.GetColumn(), coordinates.GetRow());
}

SP<PathBlockingFacet> BoardModel::GetPathBlockingFacetAtTilePosition(unsigned int column, unsigned int row)
{
    return GetFirstFacetAt(GetPathBlockers(), &BoardCellIndex::SEntry::pathBlocker, column, row);
}

SP<AffectedByBoosterFacet> BoardModel::GetAffectedByBoosterFacetAtTileCoordinates(const TileCoordinates& coordinates)
{
    return GetAffectedByBoosterFacetAtTilePosition(coordinates.GetColumn(), coordinates.GetRow());
}

SP<AffectedByBoosterFacet> BoardModel::GetAffectedByBoosterFacetAtTilePosition(unsigned int column, unsigned int row)
{
    return GetFirstFacetAt(GetAffectedByBoosterObjects(), &BoardCellIndex::SEntry::affectedByBooster, column, row);
}

bool BoardModel::IsTilePositionOnBoard(unsigned int column, unsigned int row) const
{
    // A neighbour left of column 0 or above row 0 wraps to a huge value and fails here.
    return column < numberOfColumns && row < numberOfRows;
}

bool BoardModel::AreBoardObjectsAdjacent(const SP<BoardObjectFacet>& first, const SP<BoardObjectFacet>& second) const
{
    if (first.IsNull() || second.IsNull())
        return false;
    return AreTileCoordinatesAdjacent(first->GetTileCoordinates(), second->GetTileCoordinates());
}

bool BoardModel::AreTileCoordinatesAdjacent(const TileCoordinates& first, const TileCoordinates& second) const
{
    const unsigned int columnDistance = first.GetColumn() > second.GetColumn() ? first.GetColumn() - second.GetColumn()
                                                                               : second.GetColumn() - first.GetColumn();
    const unsigned int rowDistance =
        first.GetRow() > second.GetRow() ? first.GetRow() - second.GetRow() : second.GetRow() - first.GetRow();
    return (columnDistance == 1 && rowDistance == 0) || (columnDistance == 0 && rowDistance == 1);
}

void BoardModel::AppendSwappablesAround(const SP<BoardObjectFacet>& boardObject, const int (*steps)[2], int count,
                                        CVector<SP<SwappableFacet>>& out)
{
    if (boardObject.IsNull())
        return;
    const TileCoordinates cell = boardObject->GetTileCoordinates();
    const unsigned int column = cell.GetColumn();
    const unsigned int row = cell.GetRow();
    if (!IsTilePositionOnBoard(column, row))
        return;
    // A step left of column 0 or above row 0 wraps to a cell off the board.
    for (int step = 0; step < count; ++step)
    {
        const SP<SwappableFacet> swappable = GetSwappableAtTilePosition(
            column + static_cast<unsigned int>(steps[step][0]), row + static_cast<unsigned int>(steps[step][1]));
        if (!swappable.IsNull())
            out.PushBack(swappable);
    }
}

CVector<SP<SwappableFacet>> BoardModel::GetAdjacentSwappables(const SP<BoardObjectFacet>& boardObject)
{
    // Above, below, left, right: the order the swap searches follow.
    static const int sides[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    CVector<SP<SwappableFacet>> result;
    AppendSwappablesAround(boardObject, sides, 4, result);
    return result;
}

CVector<SP<SwappableFacet>> BoardModel::GetAdjacentSwappablesIncludingDiagonals(const SP<BoardObjectFacet>& boardObject)
{
    static const int corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    CVector<SP<SwappableFacet>> result = GetAdjacentSwappables(boardObject);
    AppendSwappablesAround(boardObject, corners, 4, result);
    return result;
}

void BoardModel::ExchangeTileCoordinates(BoardObjectFacet& first, BoardObjectFacet& second)
{
    const TileCoordinates firstCell = first.GetTileCoordinates();
    first.SetTileCoordinates(second.GetTileCoordinates());
    second.SetTileCoordinates(firstCell);
}

bool BoardModel::WouldSwapResultInMatches(const SP<SwappableFacet>& first, const SP<SwappableFacet>& second)
{
    if (first.IsNull() || second.IsNull())
        return false;
    const unsigned long long before = facetManager->GetCellIndex().GetNumberOfChanges();
    ExchangeTileCoordinates(*first, *second);
    const bool result = HasMatches();
    ExchangeTileCoordinates(*first, *second);
    undoneChanges += facetManager->GetCellIndex().GetNumberOfChanges() - before;
    return result;
}

void BoardModel::SwapSwappables(const SP<SwappableFacet>& first, const SP<SwappableFacet>& second)
{
    if (first.IsNull() || second.IsNull())
        return;
    // Both lists are taken before anything moves.
    const CVector<SP<TileShareFacet>> followingFirst = GetTileShareFacetsFollowingSwappable(first);
    const CVector<SP<TileShareFacet>> followingSecond = GetTileShareFacetsFollowingSwappable(second);
    const TileCoordinates firstCell = first->GetTileCoordinates();
    const TileCoordinates secondCell = second->GetTileCoordinates();
    for (const SP<TileShareFacet>& tileShare : followingFirst)
        tileShare->SetTileCoordinates(secondCell);
    for (const SP<TileShareFacet>& tileShare : followingSecond)
        tileShare->SetTileCoordinates(firstCell);
    ExchangeTileCoordinates(*first, *second);
    Dispatch(SwapEvent(SwapEvent::SWAPPED, first, second));
}

bool BoardModel::CanBoardObjectBeAddedToTilePosition(unsigned int column, unsigned int row)
{
    if (!IsTilePositionOnBoard(column, row))
        return false;
    const BoardCellIndex& index = facetManager->GetCellIndex();
    if (index.IsReliable())
    {
        for (int entry = index.GetFirstAt(column, row); entry >= 0; entry = index.GetNextAt(entry))
        {
            if (!TileShareFacet::EntityConformsToFacet(index.GetEntry(entry).boardObject->GetEntity()))
                return false;
        }
        return true;
    }
    const CVector<SP<BoardObjectFacet>> objects = GetBoardObjectsAtTilePosition(column, row);
    for (const SP<BoardObjectFacet>& object : objects)
    {
        if (!TileShareFacet::EntityConformsToFacet(object->GetEntity()))
            return false;
    }
    return true;
}

bool BoardModel::AnyTileShareAt(unsigned int column, unsigned int row, bool (TileShareFacet::*test)() const)
{
    const BoardCellIndex& index = facetManager->GetCellIndex();
    if (index.IsReliable())
    {
        for (int entry = index.GetFirstAt(column, row); entry >= 0; entry = index.GetNextAt(entry))
        {
            const SP<TileShareFacet>& tileShare = index.GetEntry(entry).tileShare;
            if (!tileShare.IsNull() && ((*tileShare).*test)())
                return true;
        }
        return false;
    }
    for (const SP<TileShareFacet>& tileShare : GetTileShares())
    {
        if (tileShare->HasTileCoordinatesColumnAndRow(column, row) && ((*tileShare).*test)())
            return true;
    }
    return false;
}

bool BoardModel::IsBoardObjectAtTilePositionLocked(unsigned int column, unsigned int row)
{
    return AnyTileShareAt(column, row, &TileShareFacet::DoesLockObjectInTile);
}

bool BoardModel::IsBoardObjectLocked(const SP<BoardObjectFacet>& boardObject)
{
    if (boardObject.IsNull())
        return false;
    const TileCoordinates cell = boardObject->GetTileCoordinates();
    return IsBoardObjectAtTilePositionLocked(cell.GetColumn(), cell.GetRow());
}

bool BoardModel::CanMatchableAtTilePositionBeRemoved(unsigned int column, unsigned int row)
{
    return !AnyTileShareAt(column, row, &TileShareFacet::PreventsObjectRemoval);
}

bool BoardModel::CanMatchableBeRemoved(const SP<MatchableFacet>& matchable)
{
    if (matchable.IsNull())
        return false;
    if (matchable->GetMatchEffectClasses().GetSize() > 0)
        return true;
    const TileCoordinates cell = matchable->GetTileCoordinates();
    return CanMatchableAtTilePositionBeRemoved(cell.GetColumn(), cell.GetRow());
}

const CVector<SP<MatchableFacet>>& BoardModel::GetMatchableSet()
{
    const SP<const UnmatchableTileSharesLookup> lookup = GetUnmatchableLookup();
    ReleaseMatchableSet();
    // Where no cell is unmatchable the set is the list itself, in its order.
    if (!lookup->MarksAnyCell())
        return GetMatchables();
    for (const SP<MatchableFacet>& matchable : GetMatchables())
    {
        if (!lookup->IsTileIsUnmatchable(matchable->GetTileCoordinates()))
            matchableSet.PushBack(matchable);
    }
    return matchableSet;
}

void BoardModel::ReleaseMatchableSet()
{
    // The slots past the end keep what they held; removed pieces must not live on there.
    ReleaseList(matchableSet);
}

bool BoardModel::HasMatches()
{
    const CVector<SP<MatchableFacet>>& set = GetMatchableSet();
    const bool result = matcherIsLinear ? static_cast<StandardLinear3Matcher*>(matcher)->HasMatchesOnBoard(
                                              numberOfColumns, numberOfRows, set, GetBoardState())
                                        : matcher->HasMatches(numberOfColumns, numberOfRows, set);
    ReleaseMatchableSet();
    return result;
}

bool BoardModel::StartJudging(const CVector<SP<BoardObjectFacet>>& objects,
                              const CVector<CVector<SP<TileShareFacet>>>& followers)
{
    const BoardCellIndex& index = facetManager->GetCellIndex();
    if (!matcherIsLinear || !index.IsReliable())
        return false;
    entryObjects.Resize(index.GetNumberOfEntries());
    for (int& object : entryObjects)
        object = -1;
    judgedObjectSwappable.Resize(objects.GetSize());
    for (int object = 0; object < objects.GetSize(); ++object)
    {
        const int entry = index.FindEntryOf(objects[object]->GetEntity());
        if (entry < 0)
            return false;
        const SP<TileShareFacet>& tileShare = index.GetEntry(entry).tileShare;
        if (!tileShare.IsNull() && tileShare->PreventsMatchesAtTile())
            return false;
        entryObjects[entry] = object;
        judgedObjectSwappable[object] = index.GetEntry(entry).swappable.IsNull() ? 0 : 1;
    }
    // A follower that can be swapped could stand beside any piece.
    judgedSwappableFollowers = false;
    for (const CVector<SP<TileShareFacet>>& list : followers)
    {
        for (const SP<TileShareFacet>& follower : list)
        {
            if (follower->PreventsMatchesAtTile() || MatchableFacet::EntityConformsToFacet(follower->GetEntity()))
                return false;
            const int entry = index.FindEntryOf(follower->GetEntity());
            if (entry >= 0 && entryObjects[entry] < 0)
                entryObjects[entry] = FOLLOWER;
            judgedSwappableFollowers =
                judgedSwappableFollowers || entry < 0 || !index.GetEntry(entry).swappable.IsNull();
        }
    }
    // The cells the objects that stay lock, and those where they can be swapped.
    const int cells = static_cast<int>(numberOfColumns * numberOfRows);
    judgedLocked.Resize(cells);
    judgedStaySwappable.Resize(cells);
    std::fill(judgedLocked.begin(), judgedLocked.end(), static_cast<unsigned char>(0));
    std::fill(judgedStaySwappable.begin(), judgedStaySwappable.end(), static_cast<unsigned char>(0));
    for (int entry = 0; entry < index.GetNumberOfEntries(); ++entry)
    {
        const BoardCellIndex::SEntry& object = index.GetEntry(entry);
        const TileCoordinates cell = object.cell;
        if (object.entity == nullptr || entryObjects[entry] != -1 ||
            !IsTilePositionOnBoard(cell.GetColumn(), cell.GetRow()))
            continue;
        const int at = static_cast<int>(cell.GetColumn() + cell.GetRow() * numberOfColumns);
        if (!object.tileShare.IsNull() && object.tileShare->DoesLockObjectInTile())
            judgedLocked[at] = 1;
        if (!object.swappable.IsNull())
            judgedStaySwappable[at] = 1;
    }
    // The unmatchable cells stay as they are while the objects move.
    judgedLookup = GetUnmatchableLookup();
    const CVector<SP<MatchableFacet>>& matchables = GetMatchables();
    judgedMovers.Resize(matchables.GetSize());
    judgedHomes.Resize(matchables.GetSize());
    judgedColours.Resize(matchables.GetSize());
    judgedItemSwappable.Resize(matchables.GetSize());
    for (int item = 0; item < matchables.GetSize(); ++item)
    {
        const int entry = index.FindEntryOf(matchables[item]->GetEntity());
        judgedMovers[item] = entry >= 0 ? entryObjects[entry] : -1;
        judgedItemSwappable[item] = entry < 0 || !index.GetEntry(entry).swappable.IsNull() ? 1 : 0;
        judgedHomes[item] = matchables[item]->GetTileCoordinates();
        judgedColours[item] = matchables[item]->GetColor();
    }
    return true;
}

int BoardModel::WouldHaveMatches(const CVector<TileCoordinates>& tiles)
{
    // The set HasMatches asks the matcher about, in the list's order, at the cells it would
    // have; most arrangements of a crowded board show a run after a few pieces.
    if (!judgeGrid.StartPlacing(numberOfColumns, numberOfRows))
        return -1;
    for (int item = 0; item < judgedMovers.GetSize(); ++item)
    {
        const TileCoordinates cell = judgedMovers[item] >= 0 ? tiles[judgedMovers[item]] : judgedHomes[item];
        if (!judgedLookup->IsTileIsUnmatchable(cell) &&
            judgeGrid.Place(judgedColours[item], cell.GetColumn(), cell.GetRow()))
            return 1;
    }
    return judgeGrid.FinishPlacing() ? 1 : 0;
}

bool BoardModel::MightHavePossibleSwap(const CVector<TileCoordinates>& tiles)
{
    // The swap search's grid holds the first piece of each cell, as the judge's does. A swap
    // it finds moves a swappable piece from an unlocked cell to an unlocked one with something
    // swappable, and makes a run there with the first pieces around it; the cell the piece
    // left then shows one of the pieces staying there or coming from the other cell.
    const int cells = judgedLocked.GetSize();
    judgedSwappable.Resize(cells);
    judgedColourSets.Resize(cells);
    judgedPieces.Resize(cells);
    for (int cell = 0; cell < cells; ++cell)
    {
        judgedSwappable[cell] = judgedSwappableFollowers ? 1 : judgedStaySwappable[cell];
        judgedColourSets[cell] = 0;
        judgedPieces[cell] = 0;
    }
    for (int object = 0; object < tiles.GetSize(); ++object)
    {
        const TileCoordinates cell = tiles[object];
        if (judgedObjectSwappable[object] != 0 && IsTilePositionOnBoard(cell.GetColumn(), cell.GetRow()))
            judgedSwappable[static_cast<int>(cell.GetColumn() + cell.GetRow() * numberOfColumns)] = 1;
    }
    judgedMoverCells.Clear();
    judgedMoverColours.Clear();
    for (int item = 0; item < judgedMovers.GetSize(); ++item)
    {
        const TileCoordinates cell = judgedMovers[item] >= 0 ? tiles[judgedMovers[item]] : judgedHomes[item];
        // A piece off the board never moves, and the grid leaves it out.
        if (!IsTilePositionOnBoard(cell.GetColumn(), cell.GetRow()))
            continue;
        if (judgedLookup->IsTileIsUnmatchable(cell))
            continue;
        const int at = static_cast<int>(cell.GetColumn() + cell.GetRow() * numberOfColumns);
        const int colour = judgedColours[item];
        if (colour < 0 || colour >= 64)
            return true;
        judgedColourSets[at] |= 1ull << colour;
        ++judgedPieces[at];
        if (judgedItemSwappable[item] != 0 && judgedLocked[at] == 0)
        {
            judgedMoverCells.PushBack(at);
            judgedMoverColours.PushBack(colour);
        }
    }
    const int columns = static_cast<int>(numberOfColumns);
    for (int mover = 0; mover < judgedMoverCells.GetSize(); ++mover)
    {
        const int from = judgedMoverCells[mover];
        const int colour = judgedMoverColours[mover];
        const unsigned long long bit = 1ull << colour;
        const bool staysAlike = (judgedColourSets[from] & bit) != 0 && judgedPieces[from] > 1;
        const int column = from % columns;
        const int row = from / columns;
        const int sides[4][2] = {{column, row - 1}, {column, row + 1}, {column - 1, row}, {column + 1, row}};
        for (const auto& side : sides)
        {
            if (side[0] < 0 || side[1] < 0 || !IsTilePositionOnBoard(side[0], side[1]))
                continue;
            const int to = side[0] + side[1] * columns;
            if (judgedSwappable[to] == 0 || judgedLocked[to] != 0)
                continue;
            const bool fromAlike = staysAlike || (judgedColourSets[to] & bit) != 0;
            if (judgeGrid.HasRunThrough(colour, static_cast<unsigned int>(side[0]), static_cast<unsigned int>(side[1]),
                                        from, fromAlike))
                return true;
        }
    }
    return false;
}

bool BoardModel::CanAnyArrangementMatch()
{
    // The line matcher's matches take three pieces of one colour.
    if (!matcherIsLinear)
        return true;
    countedColours.Clear();
    for (const SP<MatchableFacet>& matchable : GetMatchables())
        countedColours.PushBack(matchable->GetColor());
    std::sort(countedColours.begin(), countedColours.end());
    for (int item = 2; item < countedColours.GetSize(); ++item)
    {
        if (countedColours[item] == countedColours[item - 2])
            return true;
    }
    return false;
}

CVector<SP<Match>> BoardModel::GetMatches()
{
    CVector<SP<Match>> matches;
    FindMatches(matches);
    return matches;
}

void BoardModel::FindMatches(CVector<SP<Match>>& matches)
{
    const CVector<SP<MatchableFacet>>& set = GetMatchableSet();
    if (matcherIsLinear)
    {
        // The triggers are asked for only among the pieces of the matches.
        const SP<const UnmatchableTileSharesLookup> lookup = GetUnmatchableLookup();
        const BoardSnapshot::TriggerTest triggers(snapshot, GetMatchables(), lookup);
        static_cast<StandardLinear3Matcher*>(matcher)->AppendMatches(numberOfColumns, numberOfRows, set, triggers,
                                                                     matches, GetBoardState());
        ReleaseMatchableSet();
        return;
    }
    ReleaseList(triggerCandidates);
    snapshot.GetDifferentMatchables(GetMatchables(), GetUnmatchableLookup(), triggerCandidates);
    matches = matcher->GetMatches(numberOfColumns, numberOfRows, set, triggerCandidates);
    ReleaseList(triggerCandidates);
    ReleaseMatchableSet();
}

void BoardModel::RemoveMatchedItems()
{
    // The kept lists serve every removal but one made from a listener while they are in use.
    CVector<SP<Match>> ownMatches;
    CVector<SP<MatchableFacet>> ownRemoved;
    CVector<SP<BoardObjectFacet>> ownRemovedObjects;
    const bool nested = removingMatched;
    removingMatched = true;
    CVector<SP<Match>>& matches = nested ? ownMatches : keptMatchList;
    FindMatches(matches);
    // The update is skipped when it would give back the same matches, which costs a copy.
    if (matchTransformer != nullptr && factory != nullptr && matchTransformer->TransformsAny(matches))
        matches =
            matchTransformer->GetUpdatedMatchesAndDoTransformationIfMatchHasTransformerFacet(matches, *this, *factory);
    CVector<SP<MatchableFacet>>& removed = nested ? ownRemoved : keptRemoved;
    // The board objects of the removed pieces, taken from the index while they are filed
    // there instead of made anew; the list's conversion stands in when the index cannot.
    CVector<SP<BoardObjectFacet>>& removedObjects = nested ? ownRemovedObjects : keptRemovedObjects;
    const BoardCellIndex& index = facetManager->GetCellIndex();
    bool objectsFromIndex = index.IsReliable();
    // The pieces from here on are still in the level; they leave together, which walks the
    // facet lists once. Whether a piece may go depends only on the tile shares of its cell,
    // so the pending ones leave at once when a tile share is among them.
    int pending = 0;
    for (const SP<Match>& match : matches)
    {
        for (const SP<MatchableFacet>& matchable : match->GetMatchables())
        {
            if (ContainsEntityOf(removed, *matchable))
                continue;
            // One that may not go stays on the board and in its match.
            if (!CanMatchableBeRemoved(matchable))
                continue;
            removed.PushBack(matchable);
            if (objectsFromIndex)
            {
                const int entry = index.FindEntryOf(matchable->GetEntity());
                if (entry >= 0)
                    removedObjects.PushBack(index.GetEntry(entry).boardObject);
                else
                    objectsFromIndex = false;
            }
            if (TileShareFacet::EntityConformsToFacet(matchable->GetEntity()))
            {
                facetManager->RemoveEntitiesByFacets(removed, pending);
                pending = removed.GetSize();
            }
        }
    }
    if (pending < removed.GetSize())
        facetManager->RemoveEntitiesByFacets(removed, pending);
    snapshot.UpdateMatchables(GetMatchables(), GetUnmatchableLookup());
    Dispatch(MatchedEvent(MatchedEvent::MATCHED, matches));
    if (!objectsFromIndex)
        removedObjects = FacetUtils::GetFacetsFromFacets<MatchableFacet, BoardObjectFacet>(removed);
    Dispatch(BoardObjectsCollectedEvent(BoardObjectsCollectedEvent::COLLECTED, removedObjects));
    Dispatch(BoardObjectsRemovedEvent(BoardObjectsRemovedEvent::REMOVED, removedObjects));
    // The kept lists, and the matcher's kept matches, must not keep the removed pieces alive.
    ReleaseList(removed);
    ReleaseList(removedObjects);
    ReleaseList(matches);
    ReleaseUnheldMatches();
    removingMatched = nested;
}

void BoardModel::ReleaseUnheldMatches()
{
    if (matcherIsLinear)
        static_cast<StandardLinear3Matcher*>(matcher)->ReleaseUnheldMatches();
}

bool BoardModel::CanObjectSpawnAtPosition(unsigned int column, unsigned int row)
{
    const BoardCellIndex& index = facetManager->GetCellIndex();
    if (index.IsReliable())
        return !index.GetFirstFacetAt(&BoardCellIndex::SEntry::spawner, column, row).IsNull();
    for (const SP<SpawnerFacet>& spawner : GetSpawners())
    {
        if (spawner->HasTileCoordinatesColumnAndRow(column, row))
            return true;
    }
    return false;
}

bool BoardModel::FindPossibleSwaps(bool listing)
{
    if (listing)
    {
        // Cleared slots keep what they held, so each is emptied first.
        ReleaseList(possibleSwaps);
        nextKeptSwap = 0;
    }
    const CVector<SP<MatchableFacet>>& set = GetMatchableSet();
    const bool found =
        FillTrialGrid(set) ? FindPossibleSwapsOnGrid(set, listing) : FindPossibleSwapsByMoving(set, listing);
    ReleaseMatchableSet();
    if (listing)
    {
        // Swaps of earlier searches nobody holds let go of their pieces.
        for (int i = nextKeptSwap; i < keptSwaps.GetSize(); ++i)
        {
            if (keptSwaps[i].GetReferenceCount() == 1 && !keptSwaps[i]->GetSwappable().IsNull())
                keptSwaps[i]->Release();
        }
    }
    return found;
}

bool BoardModel::FillTrialGrid(const CVector<SP<MatchableFacet>>& set)
{
    const BoardCellIndex& index = facetManager->GetCellIndex();
    if (!matcherIsLinear || !index.IsReliable())
    {
        trialIndex = nullptr;
        return false;
    }
    // While the index files every board object, a matchable can come, go or move only as a
    // change of the index, and the set is made from the index's answers.
    if (trialIndex == &index && trialChanges == index.GetNumberOfChanges() && trialSet == &set &&
        trialSetSize == set.GetSize())
        return trialFilled;
    trialIndex = &index;
    trialChanges = index.GetNumberOfChanges();
    trialSet = &set;
    trialSetSize = set.GetSize();
    trialCellsRead = false;
    trialFilled = trialGrid.FillFirsts(set, numberOfColumns, numberOfRows, setCells, nextInCell, trialShared);
    if (!trialFilled)
        return false;
    const int cells = trialGrid.GetNumberOfCells();
    // A new search number leaves every cell unread; when the numbers run out they start again.
    if (swapCells.GetSize() != cells || ++swapSearch == 0)
    {
        swapCells.Resize(cells);
        for (SSwapCell& cell : swapCells)
            cell = SSwapCell();
        swapSearch = 1;
    }
    // The grid's colours with an empty border, read by the run tests, and the way between
    // cells and keys; the border's keys have no cell.
    const int columns = static_cast<int>(numberOfColumns);
    const int stride = columns + 2 * KEY_BORDER;
    const int keys = stride * (static_cast<int>(numberOfRows) + 2 * KEY_BORDER);
    trialKeys.Resize(keys);
    keyCells.Resize(keys);
    cellKeys.Resize(cells);
    for (int key = 0; key < keys; ++key)
    {
        trialKeys[key] = NO_COLOUR;
        keyCells[key] = -1;
    }
    for (int cell = 0, row = 0; row < static_cast<int>(numberOfRows); ++row)
    {
        for (int column = 0; column < columns; ++column, ++cell)
        {
            const int key = (row + KEY_BORDER) * stride + column + KEY_BORDER;
            cellKeys[cell] = key;
            keyCells[key] = cell;
            if (trialGrid.GetMatchableAt(cell) >= 0)
                trialKeys[key] = trialGrid.GetColourAt(cell);
        }
    }
    return true;
}

unsigned long long BoardModel::GetNumberOfBoardChanges() const
{
    return facetManager->GetCellIndex().GetNumberOfChanges() - undoneChanges;
}

SBoardState BoardModel::GetBoardState() const
{
    // While the index files every piece it counts each arrival, departure and change of cell,
    // trial exchanges too; that count never repeats.
    SBoardState state;
    const BoardCellIndex& index = facetManager->GetCellIndex();
    if (index.IsReliable())
    {
        state.board = boardNumber;
        state.changes = index.GetNumberOfChanges();
    }
    return state;
}

void BoardModel::ListPossibleSwap(const SP<SwappableFacet>& swappable, const SP<SwappableFacet>& neighbour,
                                  const SP<MatchableFacet>& moved, const SP<Match>& made)
{
    while (nextKeptSwap < keptSwaps.GetSize() && keptSwaps[nextKeptSwap].GetReferenceCount() > 1)
        ++nextKeptSwap;
    if (nextKeptSwap == keptSwaps.GetSize())
        keptSwaps.PushBack(MakeSP<PossibleSwap>(SP<SwappableFacet>(), SP<SwappableFacet>(), SP<Match>()));
    const SP<PossibleSwap>& swap = keptSwaps[nextKeptSwap++];
    swap->Reset(swappable, neighbour, moved, made, this, GetNumberOfBoardChanges());
    possibleSwaps.PushBack(swap);
}

SP<Match> BoardModel::BuildMatch(const PossibleSwap& swap, const SP<Match>& spare)
{
    // Made from the board as the search saw it, or not at all.
    const unsigned long long changes = GetNumberOfBoardChanges();
    if (swap.GetFoundAt() != changes)
        return SP<Match>();
    const bool all = madeAMatch && lastMatchMadeAt == changes;
    madeAMatch = true;
    lastMatchMadeAt = changes;
    SP<Match> match;
    const CVector<SP<MatchableFacet>>& set = GetMatchableSet();
    // Where pieces share a cell the search made its matches by moving them.
    if (FillTrialGrid(set) && !trialShared)
    {
        match = TakeTrialMatch(swap, spare);
        for (int i = 0; all && i < possibleSwaps.GetSize(); ++i)
        {
            const PossibleSwap& other = *possibleSwaps[i];
            if (&other != &swap && other.IsMatchPending() && other.GetFoundAt() == changes)
                other.SetMadeMatch(TakeTrialMatch(other, other.TakeSpareMatch()));
        }
    }
    ReleaseMatchableSet();
    return match;
}

SP<Match> BoardModel::TakeTrialMatch(const PossibleSwap& swap, const SP<Match>& spare)
{
    if (swap.GetMovedMatchable().IsNull() || swap.GetNeighbour().IsNull())
        return SP<Match>();
    const TileCoordinates from = swap.GetMovedMatchable()->GetTileCoordinates();
    const TileCoordinates to = swap.GetNeighbour()->GetTileCoordinates();
    if (!IsTilePositionOnBoard(from.GetColumn(), from.GetRow()) || !IsTilePositionOnBoard(to.GetColumn(), to.GetRow()))
        return SP<Match>();
    const int fromCell = trialGrid.CellOf(from.GetColumn(), from.GetRow());
    const int toCell = trialGrid.CellOf(to.GetColumn(), to.GetRow());
    trialGrid.Exchange(fromCell, toCell);
    trialGrid.StartTaking();
    trialGrid.Take(toCell);
    const SP<Match> match = trialGrid.TakeMatchFrom(swap.GetMovedMatchable(), to.GetColumn(), to.GetRow(), spare);
    trialGrid.GiveBack();
    trialGrid.Exchange(fromCell, toCell);
    return match;
}

SP<Match> BoardModel::GetMatchAfterSwap(const SP<MatchableFacet>& matchable, const SP<SwappableFacet>& neighbour,
                                        const CVector<SP<MatchableFacet>>& set)
{
    static const CVector<SP<MatchableFacet>> noTriggerCandidates;
    const unsigned long long before = facetManager->GetCellIndex().GetNumberOfChanges();
    // Every facet of an entity shares its cell, so the matchable moves as the swappable.
    ExchangeTileCoordinates(*matchable, *neighbour);
    const SP<Match> match =
        matcher->GetMatchForItem(matchable, numberOfColumns, numberOfRows, set, noTriggerCandidates);
    ExchangeTileCoordinates(*matchable, *neighbour);
    undoneChanges += facetManager->GetCellIndex().GetNumberOfChanges() - before;
    return match;
}

void BoardModel::ReadSwapCell(SSwapCell& info, const BoardCellIndex::SEntry& object, const MatchableFacet* onGrid)
{
    if (!object.tileShare.IsNull() && object.tileShare->DoesLockObjectInTile())
        info.locked = true;
    if (object.swappable.IsNull())
        return;
    // The index holds the manager's own facets, one of a kind for each object.
    const bool isOnGrid = onGrid != nullptr && object.matchable.Get() == onGrid;
    if (info.first == nullptr || object.order < info.firstOrder)
    {
        info.first = &object.swappable;
        info.firstMatchable = &object.matchable;
        info.firstOrder = object.order;
        info.firstIsGridMatchable = isOnGrid;
    }
    if (isOnGrid)
        info.own = &object.swappable;
}

const MatchableFacet* BoardModel::GetGridMatchable(int cell, const CVector<SP<MatchableFacet>>& set) const
{
    const int there = trialGrid.GetMatchableAt(cell);
    return there >= 0 ? set[there].Get() : nullptr;
}

const BoardModel::SSwapCell& BoardModel::ReadSwapCellAt(int cell, const CVector<SP<MatchableFacet>>& set)
{
    SSwapCell& info = swapCells[cell];
    info = SSwapCell();
    info.searched = swapSearch;
    const MatchableFacet* const onGrid = GetGridMatchable(cell, set);
    const BoardCellIndex& index = facetManager->GetCellIndex();
    const unsigned int column = static_cast<unsigned int>(cell) % numberOfColumns;
    const unsigned int row = static_cast<unsigned int>(cell) / numberOfColumns;
    for (int entry = index.GetFirstAt(column, row); entry >= 0; entry = index.GetNextAt(entry))
        ReadSwapCell(info, index.GetEntry(entry), onGrid);
    return info;
}

void BoardModel::ReadAllSwapCells(const CVector<SP<MatchableFacet>>& set)
{
    // One walk over the index's entries in their storage order instead of one per cell.
    for (SSwapCell& info : swapCells)
    {
        info = SSwapCell();
        info.searched = swapSearch;
    }
    const BoardCellIndex& index = facetManager->GetCellIndex();
    for (int entry = 0; entry < index.GetNumberOfEntries(); ++entry)
    {
        const BoardCellIndex::SEntry& object = index.GetEntry(entry);
        const unsigned int column = object.cell.GetColumn();
        const unsigned int row = object.cell.GetRow();
        if (object.entity == nullptr || !IsTilePositionOnBoard(column, row))
            continue;
        const int cell = trialGrid.CellOf(column, row);
        ReadSwapCell(swapCells[cell], object, GetGridMatchable(cell, set));
    }
}

const SP<SwappableFacet>* BoardModel::FindOwnSwappable(int cell, const MatchableFacet* matchable) const
{
    const BoardCellIndex& index = facetManager->GetCellIndex();
    const unsigned int column = static_cast<unsigned int>(cell) % numberOfColumns;
    const unsigned int row = static_cast<unsigned int>(cell) / numberOfColumns;
    for (int entry = index.GetFirstAt(column, row); entry >= 0; entry = index.GetNextAt(entry))
    {
        const BoardCellIndex::SEntry& object = index.GetEntry(entry);
        if (object.matchable.Get() == matchable)
            return object.swappable.IsNull() ? nullptr : &object.swappable;
    }
    return nullptr;
}

int BoardModel::FindInCell(int first, const MatchableFacet* matchable, const CVector<SP<MatchableFacet>>& set) const
{
    for (int item = first; item >= 0; item = nextInCell[item])
    {
        if (set[item].Get() == matchable)
            return item;
    }
    return -1;
}

void BoardModel::MarkPlainKeys()
{
    plainKeys.Resize(trialKeys.GetSize());
    std::fill(plainKeys.begin(), plainKeys.end(), static_cast<unsigned char>(0));
    // Where pieces share cells every found swap is checked by moving them.
    if (trialShared)
        return;
    const int cells = swapCells.GetSize();
    for (int cell = 0; cell < cells; ++cell)
    {
        const SSwapCell& info = swapCells[cell];
        if (info.locked || info.own == nullptr || !info.firstIsGridMatchable)
            continue;
        const int first = trialGrid.GetMatchableAt(cell);
        if (first >= 0 && nextInCell[first] < 0)
            plainKeys[cellKeys[cell]] = 1;
    }
}

bool BoardModel::FindPossibleSwapsOnGrid(const CVector<SP<MatchableFacet>>& set, bool listing)
{
    // Every cell is read once per fill: a question that stops at the first swap is mostly
    // followed by a listing of the same board.
    if (!trialCellsRead)
    {
        ReadAllSwapCells(set);
        MarkPlainKeys();
        trialCellsRead = true;
    }
    const int stride = static_cast<int>(numberOfColumns) + 2 * KEY_BORDER;
    // The sides in the order of GetAdjacentSwappables: above, below, left, right.
    const int keySteps[4] = {-stride, stride, -1, 1};
    long long* const keys = trialKeys.GetData();
    const int* const toCells = keyCells.GetData();
    const unsigned char* const plain = plainKeys.GetData();
    bool found = false;
    for (int item = 0; item < set.GetSize() && (listing || !found); ++item)
    {
        // A piece off the board never moves; the grid leaves it out.
        const int fromCell = setCells[item];
        if (fromCell < 0)
            continue;
        const SSwapCell& from = GetSwapCell(fromCell, set);
        if (from.locked)
            continue;
        const SP<MatchableFacet>& matchable = set[item];
        // The grid holds the first piece of a cell; another one there is found in the index.
        const int firstAtFrom = trialGrid.GetMatchableAt(fromCell);
        const bool isFirst = firstAtFrom == item;
        const SP<SwappableFacet>* const own = isFirst ? from.own : FindOwnSwappable(fromCell, matchable.Get());
        // Only a swappable matchable can move.
        if (own == nullptr)
            continue;
        const int fromKey = cellKeys[fromCell];
        const long long fromColour = keys[fromKey];
        const long long colour = isFirst ? fromColour : matchable->GetColor();
        // The first of the pieces the mover leaves behind in its cell.
        const int stays = isFirst ? nextInCell[item] : firstAtFrom;
        const bool fromPlain = plain[fromKey] != 0;
        for (int side = 0; side < 4; ++side)
        {
            const int toKey = fromKey + keySteps[side];
            const bool plainSide = fromPlain && plain[toKey] != 0;
            const SSwapCell* to = nullptr;
            int firstAtTo = -1;
            if (plainSide)
            {
                // Both pieces alone in their cells: the neighbour's colour takes the mover's key.
                keys[fromKey] = keys[toKey];
            }
            else
            {
                const int toCell = toCells[toKey];
                // A border key: the side is off the board.
                if (toCell < 0)
                    continue;
                to = &GetSwapCell(toCell, set);
                if (to->locked || to->first == nullptr)
                    continue;
                // The neighbour's matchable, when it has one of the set, moves into the mover's
                // cell; the first piece there afterwards is the earlier of it and the one staying.
                // The key of the mover's cell holds it for the run test, and its own colour
                // afterwards.
                firstAtTo = trialGrid.GetMatchableAt(toCell);
                int comes = -1;
                if (firstAtTo >= 0)
                    comes =
                        to->firstIsGridMatchable ? firstAtTo : FindInCell(firstAtTo, to->firstMatchable->Get(), set);
                const int left = comes < 0 ? stays : (stays < 0 ? comes : std::min(comes, stays));
                keys[fromKey] = left < 0 ? NO_COLOUR : (left == firstAtTo ? keys[toKey] : set[left]->GetColor());
            }
            const bool run = HasRunAfterMove(keys, stride, toKey, colour);
            keys[fromKey] = fromColour;
            if (!run)
                continue;
            const SP<SwappableFacet>& neighbour = plainSide ? *swapCells[toCells[toKey]].first : *to->first;
            SP<Match> match;
            // Where the grid cannot show the swap (pieces sharing a cell before or after it), the
            // match is made by moving the pieces.
            if (!plainSide && listing && (trialShared || (firstAtTo >= 0 && !to->firstIsGridMatchable)))
            {
                match = GetMatchAfterSwap(matchable, neighbour, set);
                if (match.IsNull())
                    continue;
            }
            found = true;
            if (!listing)
                break;
            ListPossibleSwap(*own, neighbour, matchable, match);
        }
    }
    return found;
}

bool BoardModel::FindPossibleSwapsByMoving(const CVector<SP<MatchableFacet>>& set, bool listing)
{
    bool found = false;
    for (int index = 0; index < set.GetSize() && (listing || !found); ++index)
    {
        const SP<MatchableFacet>& matchable = set[index];
        if (IsBoardObjectLocked(matchable))
            continue;
        // Only a swappable matchable can move.
        if (!SwappableFacet::EntityConformsToFacet(matchable->GetEntity()))
            continue;
        const TileCoordinates from = matchable->GetTileCoordinates();
        const unsigned int column = from.GetColumn();
        const unsigned int row = from.GetRow();
        if (!IsTilePositionOnBoard(column, row))
            continue;
        // The sides in the order of GetAdjacentSwappables: above, below, left, right.
        const TileCoordinates sides[] = {TileCoordinates(column, row - 1), TileCoordinates(column, row + 1),
                                         TileCoordinates(column - 1, row), TileCoordinates(column + 1, row)};
        for (const TileCoordinates& side : sides)
        {
            const SP<SwappableFacet> neighbour = GetSwappableAtTilePosition(side.GetColumn(), side.GetRow());
            if (neighbour.IsNull() || IsBoardObjectLocked(neighbour))
                continue;
            const SP<Match> match = GetMatchAfterSwap(matchable, neighbour, set);
            if (match.IsNull())
                continue;
            found = true;
            if (!listing)
                break;
            ListPossibleSwap(FacetUtils::CreateFacet<SwappableFacet>(matchable->GetEntity()), neighbour, matchable,
                             match);
        }
    }
    return found;
}

bool BoardModel::HasPossibleSwaps() { return FindPossibleSwaps(false); }

const CVector<SP<PossibleSwap>>& BoardModel::GetPossibleSwaps()
{
    FindPossibleSwaps(true);
    return possibleSwaps;
}

SP<const UnmatchableTileSharesLookup> BoardModel::GetUnmatchableLookup()
{
    // A lookup never changes once made, so the last one serves while it marks the same cells.
    // While the index files every tile share, a tile share can come, go or move only as a
    // change of the index.
    const BoardCellIndex& index = facetManager->GetCellIndex();
    const bool reliable = index.IsReliable();
    if (reliable && unmatchableLookupIndex == &index && index.GetNumberOfChanges() == unmatchableLookupChanges &&
        lastUnmatchableLookup->GetNumberOfColumns() == numberOfColumns &&
        lastUnmatchableLookup->GetNumberOfRows() == numberOfRows)
        return lastUnmatchableLookup;
    const CVector<SP<TileShareFacet>>& tileShares = GetTileShares();
    if (lastUnmatchableLookup.IsNull() ||
        !lastUnmatchableLookup->MarksSameCellsAs(tileShares, numberOfColumns, numberOfRows))
        lastUnmatchableLookup = SP<const UnmatchableTileSharesLookup>(
            MakeSP<UnmatchableTileSharesLookup>(tileShares, numberOfColumns, numberOfRows));
    unmatchableLookupIndex = reliable ? &index : nullptr;
    unmatchableLookupChanges = index.GetNumberOfChanges();
    return lastUnmatchableLookup;
}

void BoardModel::UpdateBoardSnapshot() { snapshot.UpdateMatchables(GetMatchables(), GetUnmatchableLookup()); }

void BoardModel::ClearBoardSnapshot() { snapshot.ClearMatchables(); }

void BoardModel::ToJsonObject(Json::CJsonNode& node) const
{
    Json::CJsonNode* array = node.AddObjectValue("boardObjects", Json::CJsonNode::JSON_ARRAY);
    if (array == nullptr)
        return;
    // The lists are kept current by the facet manager; reading one changes nothing.
    const CVector<SP<BoardObjectFacet>>& boardObjects = facetManager->GetFacetTypeInstancesNonConst<BoardObjectFacet>();
    for (const SP<BoardObjectFacet>& boardObject : boardObjects)
    {
        Json::CJsonNode* element = array->AddArrayValue(Json::CJsonNode::JSON_OBJECT);
        if (element != nullptr)
            boardObject->ToJsonObject(*element);
    }
}

void BoardModel::FromJsonObject(const Json::CJsonNode& node)
{
    const Json::CJsonNode* member = node.GetObjectValue("boardObjects");
    if (member == nullptr || member->GetType() != Json::CJsonNode::JSON_ARRAY || member->GetArray() == nullptr)
    {
        CLog::Error("BoardModel: saved state has no \"boardObjects\" array; the board is kept");
        return;
    }
    const CVector<SP<BoardObjectFacet>> previous = GetBoardObjects();
    RemoveAllBoardObjects();
    Dispatch(BoardObjectsRemovedEvent(BoardObjectsRemovedEvent::REMOVED, previous));
    CVector<SP<BoardObjectFacet>> created;
    if (factory == nullptr)
        CLog::Error("BoardModel: no board object factory registered; the saved objects are not restored");
    for (const Json::CJsonNode* element : *member->GetArray())
    {
        if (factory == nullptr || element == nullptr)
            break;
        const SP<BoardObjectFacet> boardObject = factory->CreateBoardObjectFromFacetJsonObject(*element);
        if (boardObject.IsNull())
            continue;
        AddBoardObject(boardObject);
        created.PushBack(boardObject);
    }
    Dispatch(BoardObjectsCreatedEvent(BoardObjectsCreatedEvent::CREATED_IN_POSITION, created));
}

void BoardModel::ShuffleItems() { shuffle.ShuffleItems(randomNumbers); }

void BoardModel::DropFloatingGravitationalObjects() { gravity.DropFloatingGravitationalObjects(); }

void BoardModel::FillEmptyTilesWithRandomItems()
{
    gravity.FillEmptyTilesWithRandomItems(boardGenerator, randomNumbers);
}
} // namespace GenericSwitcher
