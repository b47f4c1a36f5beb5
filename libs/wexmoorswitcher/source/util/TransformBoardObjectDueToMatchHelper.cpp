/*
 * Replaces the items of a match when the match contains a transformer. For each match the first
 * transformer found supplies a map, and the value of that map's first entry is the target type.
 * Matches with no target pass through unchanged; for the others, each item that is not a
 * transformer is swapped on the board for a new object on the same cell, and a new match is built
 * from the results. One event at the end reports the replacements from all matches together.
 */
#include "genericswitcher/util/TransformBoardObjectDueToMatchHelper.h"

#include "core/base/CLog.h"
#include "genericswitcher/entity/IBoardObjectFactory.h"
#include "genericswitcher/event/BoardObjectsTransformedEvent.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/component/TransformerComponent.h"
#include "genericswitcher/model/component/TransformerComponentDescription.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/facet/TransformerFacet.h"
#include "genericswitcher/model/matcher/Match.h"

namespace GenericSwitcher
{
namespace
{
// Gives null if a link on the way to the map is missing. The result points into the description
// and is not a copy.
const TransformBoardObjectDueToMatchHelper::TransformationMap* GetMapOf(const TransformerFacet& transformer)
{
    const SP<TransformerComponent>& component = transformer.GetTransformerComponent();
    if (component.IsNull() || component->GetDescription().IsNull() ||
        component->GetDescription()->GetDescriptionDTO().IsNull())
        return nullptr;
    return &component->GetDescription()->GetDescriptionDTO()->GetTransformationMap();
}

bool IsTransformer(const SP<MatchableFacet>& matchable)
{
    return TransformerFacet::EntityConformsToFacet(matchable->GetEntity());
}
} // namespace

TransformBoardObjectDueToMatchHelper::TransformBoardObjectDueToMatchHelper(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
{
}

bool TransformBoardObjectDueToMatchHelper::HasItemTransformer(const Match& match) const
{
    for (const SP<MatchableFacet>& matchable : match.GetMatchables())
    {
        if (IsTransformer(matchable))
            return true;
    }
    return false;
}

// The first transformer decides alone: if it has no map, the result is null even when a later one
// has a map.
const TransformBoardObjectDueToMatchHelper::TransformationMap*
TransformBoardObjectDueToMatchHelper::GetTransformationMap(const Match& match) const
{
    for (const SP<MatchableFacet>& matchable : match.GetMatchables())
    {
        const SP<TransformerFacet> transformer =
            FacetUtils::AttemptGetFacetFromFacet<MatchableFacet, TransformerFacet>(matchable);
        if (!transformer.IsNull())
            return GetMapOf(*transformer);
    }
    return nullptr;
}

// Applies the same target test as the transformation itself, but changes neither the matches nor
// the board.
bool TransformBoardObjectDueToMatchHelper::TransformsAny(const CVector<SP<Match>>& matches) const
{
    for (const SP<Match>& match : matches)
    {
        const TransformationMap* map = HasItemTransformer(*match) ? GetTransformationMap(*match) : nullptr;
        if (map != nullptr && map->GetSize() > 0 && map->GetEntry(0).value != 0)
            return true;
    }
    return false;
}

CVector<SP<Match>> TransformBoardObjectDueToMatchHelper::GetUpdatedMatchesAndDoTransformationIfMatchHasTransformerFacet(
    const CVector<SP<Match>>& matches, IBoardModel& board, IBoardObjectFactory& factory)
{
    CVector<SP<Match>> result;
    CVector<SP<BoardObjectFacet>> created;
    CVector<unsigned int> replacedInstanceIds;
    for (const SP<Match>& match : matches)
    {
        const TransformationMap* map = HasItemTransformer(*match) ? GetTransformationMap(*match) : nullptr;
        // A map without an entry has no target, like a target of 0.
        const int targetType = map != nullptr && map->GetSize() > 0 ? map->GetEntry(0).value : 0;
        if (targetType == 0)
        {
            result.PushBack(match);
            continue;
        }
        // Held separately because the trigger may be overwritten inside the loop, while items must
        // still be compared with the original.
        const SP<MatchableFacet> triggerBefore = match->GetTriggerMatchable();
        // Points into the incoming match, so replacing the trigger alters that match as well as
        // the new one.
        SP<MatchableFacet>* trigger = match->GetPointerToMatchableItem();
        CVector<SP<MatchableFacet>> items;
        for (const SP<MatchableFacet>& item : match->GetMatchables())
        {
            if (IsTransformer(item))
            {
                items.PushBack(item);
                continue;
            }
            const SP<BoardObjectFacet> replacement =
                factory.CreateBoardObject(static_cast<unsigned int>(targetType), item->GetTileCoordinates());
            const SP<MatchableFacet> replacementMatchable =
                FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, MatchableFacet>(replacement);
            // An object that was created but has no MatchableFacet is turned down too, since it
            // could not take part in the match.
            if (replacementMatchable.IsNull())
            {
                // The item stays rather than leave a hole in the match.
                CLog::Error("TransformBoardObjectDueToMatchHelper: type %d cannot replace a matched item; it is kept",
                            targetType);
                items.PushBack(item);
                continue;
            }
            if (!triggerBefore.IsNull() && triggerBefore->GetInstanceId() == item->GetInstanceId())
                *trigger = replacementMatchable;
            // Both lists grow together, so each new object and the id it replaces share an index.
            replacedInstanceIds.PushBack(item->GetInstanceId());
            created.PushBack(replacement);
            board.RemoveBoardObject(item);
            board.AddBoardObject(replacement);
            items.PushBack(replacementMatchable);
        }
        // With target 7 and an ordinary item, a transformer and another ordinary item, the new
        // match holds a type 7 object, the same transformer and a second type 7 object, in that
        // order.
        result.PushBack(MakeSP<Match>(items, *trigger));
    }
    // Sent after the last match is done, so listeners find the board in its final state; without
    // replacements nothing is sent.
    if (created.GetSize() > 0)
        Dispatch(BoardObjectsTransformedEvent(BoardObjectsTransformedEvent::TRANSFORMED, created, replacedInstanceIds));
    return result;
}
} // namespace GenericSwitcher
