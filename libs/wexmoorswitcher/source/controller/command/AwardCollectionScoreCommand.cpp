/*
 * Adds score for the collected board objects that carry a collection score facet, then reports the
 * awards in one event. Facets that score only as item targets are first checked against the target
 * progress. The event carries two parallel lists, facets and points, matched by index.
 */
#include "genericswitcher/controller/command/AwardCollectionScoreCommand.h"

#include "genericswitcher/event/AwardedCollectionScoreEvent.h"
#include "genericswitcher/event/BoardObjectsCollectedEvent.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/ItemTargetProgress.h"
#include "genericswitcher/model/ScoreModel.h"
#include "genericswitcher/model/facet/CollectionScoreFacet.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

namespace GenericSwitcher
{
AwardCollectionScoreCommand::AwardCollectionScoreCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator)
    , score(locator.Resolve<ScoreModel>())
    , itemTargetProgress(locator.Resolve<IItemTargetProgressModel>())
    , collected(static_cast<const BoardObjectsCollectedEvent&>(event).GetBoardObjects())
{
}

void AwardCollectionScoreCommand::Execute()
{
    CVector<SP<CollectionScoreFacet>> awarded;
    CVector<unsigned int> scores;
    for (const SP<CollectionScoreFacet>& collectionScore :
         FacetUtils::GetFacetsFromFacets<BoardObjectFacet, CollectionScoreFacet>(collected))
    {
        if (!ShouldGiveScore(collectionScore))
            continue;
        // A negative score in an entity file counts as none.
        const int perItem = collectionScore->GetScorePerItem();
        // The sign is tested before the cast: with 32-bit integers, -5 would otherwise turn into
        // 4294967291 points.
        const unsigned int points = perItem > 0 ? static_cast<unsigned int>(perItem) : 0;
        score->AddScore(points);
        // Facet and points are pushed together, awards of 0 included, so that index i means the
        // same piece in both lists.
        awarded.PushBack(collectionScore);
        scores.PushBack(points);
    }
    // Sent once after the loop, and also when nothing was awarded, with both lists empty.
    dispatcher->DispatchEvent(AwardedCollectionScoreEvent(AwardedCollectionScoreEvent::COLLECTION, awarded, scores));
}

bool AwardCollectionScoreCommand::ShouldGiveScore(const SP<CollectionScoreFacet>& collectionScore) const
{
    if (!collectionScore->GetOnlyAwardScoreIfItemTarget())
        return true;
    const unsigned int typeId = collectionScore->GetTypeId();
    if (!itemTargetProgress->HasItemTarget(typeId))
        return false;
    // A target that has been hit gives no further score, and a missing progress entry counts as a
    // refusal too.
    const SP<ItemTargetProgress> progress = itemTargetProgress->GetItemTargetProgress(typeId);
    return !progress.IsNull() && !progress->HasBeenHit();
}
} // namespace GenericSwitcher
