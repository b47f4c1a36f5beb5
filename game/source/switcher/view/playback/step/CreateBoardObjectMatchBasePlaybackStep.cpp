/*
 * Slides matched pieces together onto the tile where a new object is created, then hands over to
 * Hatch(). Start() counts the pieces that can move and adds one tween for each; each finished
 * tween calls OnDisplayObjectMoved(), which counts down through Arrived(). CreateHatchedView()
 * builds the new object for the Hatch() methods, and these also dispatch the event that ends the
 * step.
 */
#include "switcher/view/playback/step/CreateBoardObjectMatchBasePlaybackStep.h"

#include "app/IAssetManager.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/model/facet/ViewFacet.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationBuilder.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/IBoardView.h"

#include <algorithm>

const CStringId CreateBoardObjectMatchBasePlaybackStep::CRACKING("cracking");

CreateBoardObjectMatchBasePlaybackStep::CreateBoardObjectMatchBasePlaybackStep(
    IBoardView& boardView, IAssetManager& assets, GenericSwitcher::TimelineManager& timelines, unsigned int createdId,
    unsigned int createdTypeId, const SP<GenericSwitcher::ViewFacet>& createdViewFacet,
    const GenericSwitcher::TileCoordinates& createdTile, const CVector<unsigned int>& matchedIds,
    const CVector<SP<GenericSwitcher::ViewFacet>>& matchedViewFacets,
    const CVector<GenericSwitcher::TileCoordinates>& matchedTiles)
    : BoardPlaybackStep(timelines, boardView, true)
    , createdId(createdId)
    , createdTypeId(createdTypeId)
    , objectsMoving(0)
    , assets(assets)
    , createdViewFacet(createdViewFacet)
    , createdTile(createdTile)
    , matchedIds(matchedIds)
    , matchedViewFacets(matchedViewFacets)
    , matchedTiles(matchedTiles)
{
}

void CreateBoardObjectMatchBasePlaybackStep::Start()
{
    const Math::CVector2f target = GetBoardView().GetPositionFromTile(createdTile);
    // Only indexes present in all three lists are used, so a short facet or tile list leaves the
    // extra pieces where they are.
    const int count = std::min(matchedIds.GetSize(), std::min(matchedViewFacets.GetSize(), matchedTiles.GetSize()));
    // Counted before any slide is added: a slide never ends inside AddTween, but the count must
    // be whole before the first arrival is seen.
    CVector<SP<BoardObjectView>> views;
    for (int i = 0; i < count; ++i)
    {
        // A missing view is stored too, as null, so that views[i] keeps matching matchedIds[i] in
        // the second loop.
        const SP<BoardObjectView> view = GetBoardView().GetBoardObjectViewById(matchedIds[i]);
        views.PushBack(view);
        if (!view.IsNull() && view->GetSceneObject() != nullptr)
            ++objectsMoving;
    }
    // With no piece to slide no tween would ever report an arrival, so the object hatches at once.
    if (objectsMoving == 0)
    {
        Hatch();
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        const SP<BoardObjectView>& view = views[i];
        if (view.IsNull() || view->GetSceneObject() == nullptr)
            continue;
        // The slide starts from the tile's position and not from the view's current one, so an
        // unfinished move does not shift its start.
        const Math::CVector2f from = GetBoardView().GetPositionFromTile(matchedTiles[i]);
        // The depth a fresh piece of that kind has, not the one a swap may have left.
        float z = view->GetSceneObject()->GetTransformation().translation.z;
        if (!matchedViewFacets[i].IsNull())
        {
            // This object is created only to read its depth. It is not added to the board and its
            // handle goes at the end of the block.
            const SP<ManagedSceneObject> fresh = matchedViewFacets[i]->CreateSceneObject(assets);
            if (!fresh.IsNull() && fresh->Get() != nullptr)
                z = fresh->Get()->GetTransformation().translation.z;
        }
        const unsigned int id = matchedIds[i];
        GenericSwitcher::TweenTransformationAnimationBuilder slide;
        // The duration does not depend on distance, so a piece one tile away and a piece three
        // tiles away take equally long. The depth runs from z to 0 on the way.
        slide.SetTranslation(Math::CVector3f(from.x, from.y, z), Math::CVector3f(target.x, target.y, 0.0f))
            .SetDuration(SLIDE_SECONDS)
            .SetEase(&CTweenFunctions::Linear, CTween::EASE_MODE_IN)
            .SetOnComplete([this, id]() { OnDisplayObjectMoved(id); });
        AddTween(id, *view, slide.Build());
    }
}

void CreateBoardObjectMatchBasePlaybackStep::OnDisplayObjectMoved(unsigned int)
{
    if (Arrived())
        Hatch();
}

// Counts one arrival and tells whether it was the last. With three pieces the count goes 2, 1, 0
// and only the third call returns true. A call too many would give -1 and false, so call it once
// per moved piece.
bool CreateBoardObjectMatchBasePlaybackStep::Arrived()
{
    --objectsMoving;
    return objectsMoving == 0;
}

// Returns null when the facet or its scene object is missing, which callers must allow for.
// "cracking" is already playing on the view that comes back.
SP<BoardObjectView> CreateBoardObjectMatchBasePlaybackStep::CreateHatchedView()
{
    const SP<ManagedSceneObject> object =
        createdViewFacet.IsNull() ? SP<ManagedSceneObject>() : createdViewFacet->CreateSceneObject(assets);
    if (object.IsNull())
        return SP<BoardObjectView>();
    const SP<BoardObjectView> view = GetBoardView().CreateBoardObjectView(createdId, object, createdTile, 0);
    if (!view.IsNull() && view->GetAnimationController() != nullptr)
        view->GetAnimationController()->PlayAnimationOnce(CRACKING);
    return view;
}
