/*
 * Replaces old board object views with views built from new facets, all within one call. Start
 * walks parallel lists: at each index the old view is looked up, checked and removed, then the
 * facet's scene object becomes the view of the new id on that index's tile. The complete event
 * goes out once, after the loop, even when nothing was replaced.
 */
#include "switcher/view/playback/step/TransformBoardObjectsReversePlaybackstep.h"

#include "app/IAssetManager.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/model/facet/ViewFacet.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/IBoardView.h"
#include "switcher/view/playback/step/TransformBoardObjectsPlaybackstep.h"

#include <algorithm>

TransformBoardObjectsReversePlaybackstep::TransformBoardObjectsReversePlaybackstep(
    GenericSwitcher::TimelineManager& timelines, IBoardView& boardView, const CVector<unsigned int>& newIds,
    const CVector<GenericSwitcher::TileCoordinates>& tiles, const CVector<SP<GenericSwitcher::ViewFacet>>& viewFacets,
    const CVector<unsigned int>& oldIds)
    : BoardPlaybackStep(timelines, boardView, true)
    , newIds(newIds)
    , tiles(tiles)
    , viewFacets(viewFacets)
    , oldIds(oldIds)
{
}

void TransformBoardObjectsReversePlaybackstep::Start()
{
    // The lists are matched by index, so the shortest one sets the limit: 3 new ids with 2 facets
    // give 2 replacements.
    const int count =
        std::min(std::min(newIds.GetSize(), oldIds.GetSize()), std::min(tiles.GetSize(), viewFacets.GetSize()));
    IAssetManager* assets = GetBoardView().GetAssetManager();
    for (int i = 0; i < count; ++i)
    {
        const SP<BoardObjectView> old = GetBoardView().GetBoardObjectViewById(oldIds[i]);
        GenericSwitcher::AnimationController* controller = old.IsNull() ? nullptr : old->GetAnimationController();
        // A missing view, one without a controller or one without this animation is skipped whole,
        // so its new id gets no view here either.
        if (controller == nullptr || !controller->HasAnimation(TransformBoardObjectsPlaybackstep::BURST_BACKWARDS))
            continue;
        // Removal comes before the facet check, so an entry with a null facet still loses its old
        // view.
        GetBoardView().RemoveBoardObjectView(oldIds[i]);
        if (assets == nullptr || viewFacets[i].IsNull())
            continue;
        const SP<ManagedSceneObject> object = viewFacets[i]->CreateSceneObject(*assets);
        if (!object.IsNull())
            GetBoardView().CreateBoardObjectView(newIds[i], object, tiles[i], 0);
    }
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
