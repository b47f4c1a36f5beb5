// The board model's swaps and matches: finding the matches on the board and removing what they take.
#include "genericswitcher/entity/IBoardObjectFactory.h"
#include "genericswitcher/event/BoardObjectsCollectedEvent.h"
#include "genericswitcher/event/BoardObjectsRemovedEvent.h"
#include "genericswitcher/event/MatchedEvent.h"
#include "genericswitcher/event/SwapEvent.h"
#include "genericswitcher/model/board/BoardModel.h"
#include "genericswitcher/model/board/UnmatchableTileSharesLookup.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "genericswitcher/model/facet/TileShareFacet.h"
#include "genericswitcher/model/matcher/IMatcher.h"
#include "genericswitcher/model/matcher/Match.h"
#include "genericswitcher/model/matcher/StandardLinear3Matcher.h"
#include "genericswitcher/util/TransformBoardObjectDueToMatchHelper.h"

namespace GenericSwitcher
{
namespace
{
bool ContainsEntityOf(const CVector<SP<MatchableFacet>>& list, const MatchableFacet& facet)
{
    for (const SP<MatchableFacet>& entry : list)
    {
        if (entry->ReferencesSameEntityAs(facet))
            return true;
    }
    return false;
}
} // namespace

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

bool BoardModel::WouldCompleteRun(const SP<BoardObjectFacet>& object)
{
    static const CVector<SP<MatchableFacet>> noTriggerCandidates;
    const SP<MatchableFacet> matchable = FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, MatchableFacet>(object);
    if (matchable.IsNull() || GetUnmatchableLookup()->IsTileIsUnmatchable(matchable->GetTileCoordinates()))
        return false;
    // The matcher never looks at the item's own cell, so the object need not be on the board.
    const bool result =
        !matcher->GetMatchForItem(matchable, numberOfColumns, numberOfRows, GetMatchableSet(), noTriggerCandidates)
             .IsNull();
    ReleaseMatchableSet();
    return result;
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
} // namespace GenericSwitcher
