/*
 * Replaces a stolen board object with the creature that stole it, within a single call. The stolen
 * object's view goes first, then the creature's picture is made from its facet and placed on the
 * tile. The step completes at once and does not wait for the creature's animation, which plays on
 * by itself.
 */
#include "switcher/view/playback/step/StealPlaybackStep.h"

#include "app/IAssetManager.h"
#include "core/base/CLog.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/model/facet/ViewFacet.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/IBoardView.h"

const CStringId StealPlaybackStep::IDLE("idle");

StealPlaybackStep::StealPlaybackStep(GenericSwitcher::TimelineManager& timelines, IAssetManager& assets,
                                     IBoardView& boardView, unsigned int stealId,
                                     const SP<GenericSwitcher::ViewFacet>& viewFacet,
                                     const GenericSwitcher::TileCoordinates& tile, unsigned int stolenId,
                                     const CStringId& stealAnimation)
    : BoardPlaybackStep(timelines, boardView, true)
    , assets(assets)
    , stealId(stealId)
    , viewFacet(viewFacet)
    , tile(tile)
    , stolenId(stolenId)
    , stealAnimation(stealAnimation)
{
}

void StealPlaybackStep::Start()
{
    GetBoardView().RemoveBoardObjectView(stolenId);
    const SP<ManagedSceneObject> object =
        viewFacet.IsNull() ? SP<ManagedSceneObject>() : viewFacet->CreateSceneObject(assets);
    // A missing picture ends neither the step nor the removal above; the tile is just left without
    // a creature.
    if (object.IsNull())
        CLog::Error("StealPlaybackStep: steal creature %u has no picture; it is not shown", stealId);
    const SP<BoardObjectView> creature =
        object.IsNull() ? SP<BoardObjectView>() : GetBoardView().CreateBoardObjectView(stealId, object, tile, 0);
    if (!creature.IsNull() && creature->GetAnimationController() != nullptr)
    {
        // The last name in the list is the one that loops. With a steal animation the list is that
        // animation and then "idle", so it plays first and idling follows. Without one, "idle"
        // stands alone and loops from the start.
        CVector<CStringId> names;
        if (!stealAnimation.IsNull())
            names.PushBack(stealAnimation);
        names.PushBack(IDLE);
        creature->GetAnimationController()->PlayAnimationsLoopLast(names);
    }
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
