// The board model's making and bookkeeping: its facet lists, start, objects added and removed, selection and saved
// state.
#include "genericswitcher/model/board/BoardModel.h"

#include "core/base/CLog.h"
#include "genericswitcher/entity/IBoardObjectFactory.h"
#include "genericswitcher/event/BoardCreationFailedEvent.h"
#include "genericswitcher/event/BoardObjectsCreatedEvent.h"
#include "genericswitcher/event/BoardObjectsRemovedEvent.h"
#include "genericswitcher/event/SwappableSelectEvent.h"
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/RandomNumbersModel.h"
#include "genericswitcher/model/board/UnmatchableTileSharesLookup.h"
#include "genericswitcher/model/facet/AffectedByBoosterFacet.h"
#include "genericswitcher/model/facet/DestructibleFacet.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "genericswitcher/model/facet/GravityFacet.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/facet/PathBlockingFacet.h"
#include "genericswitcher/model/facet/SpawnerFacet.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "genericswitcher/model/facet/TileShareFacet.h"
#include "genericswitcher/model/facet/TunnelFacet.h"
#include "genericswitcher/model/generator/IBoardGenerator.h"
#include "genericswitcher/model/matcher/Match.h"
#include "genericswitcher/model/matcher/StandardLinear3Matcher.h"
#include "genericswitcher/util/TransformBoardObjectDueToMatchHelper.h"
#include "json/CJsonNode.h"
#include "robotlegs/ServiceLocator.h"

#include <algorithm>
#include <atomic>
#include <typeinfo>

namespace GenericSwitcher
{
namespace
{
// A size that isn't registered counts as 0. With either dimension at 0 the board has 0 cells, and
// StartWithBoardObjects then reserves lists of length 0.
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

// Boards up to this many cells have the lists of a removal made with them.
const unsigned long long MAX_KEPT_CELLS = 1u << 16;

// Whether no object is empty and none stands twice.
bool AreDistinctObjects(const CVector<SP<BoardObjectFacet>>& boardObjects)
{
    // Entities are compared, not facet pointers, so two facets of one entity count as the same
    // object. Sorting brings equal pointers side by side, where adjacent_find sees them. An empty
    // list passes.
    CVector<const Entity*> entities;
    entities.Reserve(boardObjects.GetSize());
    for (const SP<BoardObjectFacet>& boardObject : boardObjects)
    {
        // Leaving here matters for BeginsWith too: it dereferences the layout's objects without a
        // check and is asked only when this function returned true.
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
    // Keeps standing[i] in range below. An empty layout leads every board, so the loop is skipped
    // and the answer is true.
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
    // The records lie back to back, each a count followed by three numbers per object. A board of
    // 2 objects takes 1 + 3 * 2 = 7 numbers, so the next record starts 7 further on.
    for (int at = 0; at < boards.GetSize(); at += 1 + 3 * static_cast<int>(boards[at]))
    {
        // Equal counts also keep the reads below inside this record, since the entry index runs
        // over the standing objects.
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
        // The break above leaves same short of the size, so only a full walk counts as a find.
        if (same == standing.GetSize())
            return true;
    }
    return false;
}

// Two objects are written as 2, type, column, row, type, column, row. HoldsBoard compares place by
// place, so the same objects in another order make a different record.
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

// The counter is shared by all boards and atomic, so boards made on different threads still get
// different numbers. The first is 1.
unsigned long long TakeBoardNumber()
{
    static std::atomic<unsigned long long> last(0);
    return ++last;
}
} // namespace

// Only the facet manager and the matcher get a replacement when none is registered. A missing
// generator or factory is reported later, when StartWithBoardObjects or FromJsonObject needs it.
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
        // The unique owner is kept apart from the plain pointer, so the other methods use
        // facetManager without asking who owns it.
        ownFacetManager.reset(new FacetManager());
        facetManager = ownFacetManager.get();
    }
    if (matcher == nullptr)
    {
        CLog::Warning("BoardModel: no matcher registered; using the line matcher");
        ownMatcher.reset(new StandardLinear3Matcher());
        matcher = ownMatcher.get();
    }
    // Has to follow the fallback above, because facetManager may be null until then, and precedes
    // every object this board adds.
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

// Like the getters below, this hands out the facet manager's own list, not a copy. Adding or
// removing objects changes it under the caller, so code that needs it to hold still must copy it
// first.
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

// Places the layout, lets the generator complete it and repeats until the board has a possible
// swap or the limit is reached. With keepAsGiven the first board generated is taken without
// looking for a swap. Exactly one event ends the start: created or failed.
void BoardModel::StartWithBoardObjects(const CVector<SP<BoardObjectFacet>>& boardObjects, bool keepAsGiven)
{
    bool generated = false;
    // Whether each object of the layout stands once, so that a board that still begins with
    // them needs only its generated objects taken off to be as the layout left it.
    const bool distinct = AreDistinctObjects(boardObjects);
    // False for the first round, so whatever stood before this start is removed completely.
    bool layoutLeads = false;
    // A layout on which no arrangement has a possible swap would otherwise be made forever.
    for (int generation = 1; generation <= MAX_BOARD_GENERATIONS; ++generation)
    {
        if (layoutLeads)
        {
            const CVector<SP<BoardObjectFacet>>& standing = GetBoardObjects();
            // The layout holds the first places, as BeginsWith has shown, so its size tells where
            // the generated objects begin. With a layout of 10 objects, those at 0 to 9 stay.
            facetManager->RemoveEntitiesByFacets(standing, boardObjects.GetSize());
        }
        else
        {
            RemoveAllBoardObjects();
            for (const SP<BoardObjectFacet>& boardObject : boardObjects)
                AddBoardObject(boardObject);
        }
        // Checked after the layout is placed, so its objects stand on the board even though the
        // failed event follows.
        if (boardGenerator == nullptr)
        {
            CLog::Error("BoardModel: no board generator registered; the board cannot be made");
            generated = false;
            break;
        }
        // A generator that reports failure isn't asked again; the loop ends and the failed event
        // goes out.
        generated = boardGenerator->Generate(*this);
        if (!generated || keepAsGiven)
            break;
        // The layout stays as it is and a generated object is of its type alone, so a board
        // generated again has no possible swap either. Small boards come back often.
        const bool generatedBefore = HoldsBoard(generatedBoards, GetBoardObjects());
        // A board already recorded skips the swap search, since it was recorded for having none.
        if (!generatedBefore && HasPossibleSwaps())
            break;
        if (!generatedBefore)
            AppendBoard(generatedBoards, GetBoardObjects());
        // The last board stays standing, but clearing the flag makes the start end with the failed
        // event.
        if (generation == MAX_BOARD_GENERATIONS)
        {
            CLog::Error("BoardModel: no board with a possible swap after %d generations", MAX_BOARD_GENERATIONS);
            generated = false;
        }
        // The order of the tests matters: distinct rules out empty objects before BeginsWith
        // dereferences them.
        layoutLeads =
            distinct && facetManager->GetCellIndex().IsReliable() && BeginsWith(GetBoardObjects(), boardObjects);
    }
    // The records hold for this layout only; another start may place other objects around the same
    // types.
    generatedBoards.Clear();
    gravity.PrepareForBoardSize();
    // What a removal of matched pieces keeps is made with the board, not in the first move
    // that removes pieces: a piece is removed once, and a match takes three at least.
    const unsigned long long cells = static_cast<unsigned long long>(numberOfColumns) * numberOfRows;
    // The product is formed in 64 bits, because 65536 by 65536 would wrap to 0 in 32 bits and pass
    // this test. The limit also keeps the casts to int in range.
    if (cells <= MAX_KEPT_CELLS)
    {
        keptRemoved.Reserve(static_cast<int>(cells));
        keptRemovedObjects.Reserve(static_cast<int>(cells));
        // For a 9 by 9 board this is 81 / 3 + 1 = 28 places.
        keptMatchList.Reserve(static_cast<int>(cells / 3 + 1));
    }
    if (generated)
    {
        // A copy, so a listener that adds or removes objects doesn't alter the list while the
        // event is being handled.
        const CVector<SP<BoardObjectFacet>> created = GetBoardObjects();
        Dispatch(BoardObjectsCreatedEvent(BoardObjectsCreatedEvent::CREATED_IN_POSITION, created));
    }
    else
    {
        Dispatch(BoardCreationFailedEvent(BoardCreationFailedEvent::BOARD_CREATION_FAILED));
    }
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
    // The entity is fetched through the facet, so an empty one has to stop here. Adding the
    // entity, not just this facet, brings its other facets into their lists.
    if (boardObject.IsNull())
        return;
    facetManager->AddEntity(boardObject->GetEntity());
}

// A listener hears UNSELECTED for the old piece before SELECTED for the new one, even when both
// are the same piece.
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
    // The piece is kept for the event, while the selection is cleared before dispatching. A
    // listener that calls back into UnselectSwappable therefore returns at once.
    const SP<SwappableFacet> previous = selectedSwappable;
    selectedSwappable = SP<SwappableFacet>();
    Dispatch(SwappableSelectEvent(SwappableSelectEvent::UNSELECTED, previous));
}

// The shuffle has known this board since the constructor and can judge arrangements through
// StartJudging, WouldHaveMatches and MightHavePossibleSwap, which work on a grid and leave the
// objects where they are.
void BoardModel::ShuffleItems() { shuffle.ShuffleItems(randomNumbers); }

void BoardModel::DropFloatingGravitationalObjects() { gravity.DropFloatingGravitationalObjects(); }

void BoardModel::FillEmptyTilesWithRandomItems()
{
    gravity.FillEmptyTilesWithRandomItems(boardGenerator, randomNumbers);
}

void BoardModel::FillEmptyTilesAvoidingRuns()
{
    // The same fill as above plus a callback, which lets the gravity ask this board whether an
    // object would complete a run.
    gravity.FillEmptyTilesWithRandomItems(
        boardGenerator, randomNumbers, [this](const SP<BoardObjectFacet>& object) { return WouldCompleteRun(object); });
}

void BoardModel::UpdateBoardSnapshot() { snapshot.UpdateMatchables(GetMatchables(), GetUnmatchableLookup()); }

void BoardModel::ClearBoardSnapshot() { snapshot.ClearMatchables(); }

void BoardModel::ToJsonObject(Json::CJsonNode& node) const
{
    // Objects are written in list order, and FromJsonObject adds them in the order of the array.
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
    // Everything about the array is checked before the first removal, so a state without one
    // leaves the board as it was.
    if (member == nullptr || member->GetType() != Json::CJsonNode::JSON_ARRAY || member->GetArray() == nullptr)
    {
        CLog::Error("BoardModel: saved state has no \"boardObjects\" array; the board is kept");
        return;
    }
    // Copied before the removal empties the live list, because the removed event has to name the
    // objects that are gone.
    const CVector<SP<BoardObjectFacet>> previous = GetBoardObjects();
    RemoveAllBoardObjects();
    Dispatch(BoardObjectsRemovedEvent(BoardObjectsRemovedEvent::REMOVED, previous));
    CVector<SP<BoardObjectFacet>> created;
    if (factory == nullptr)
        CLog::Error("BoardModel: no board object factory registered; the saved objects are not restored");
    for (const Json::CJsonNode* element : *member->GetArray())
    {
        // An empty element ends the restoring and keeps what was added so far, whereas an object
        // the factory can't make is merely skipped.
        if (factory == nullptr || element == nullptr)
            break;
        const SP<BoardObjectFacet> boardObject = factory->CreateBoardObjectFromFacetJsonObject(*element);
        if (boardObject.IsNull())
            continue;
        AddBoardObject(boardObject);
        created.PushBack(boardObject);
    }
    // Lists only the objects actually restored and is sent even when there are none. No search for
    // a possible swap is made here, unlike in StartWithBoardObjects.
    Dispatch(BoardObjectsCreatedEvent(BoardObjectsCreatedEvent::CREATED_IN_POSITION, created));
}
} // namespace GenericSwitcher
