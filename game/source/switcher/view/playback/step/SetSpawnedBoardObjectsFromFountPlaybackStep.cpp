/*
 * Swaps a spent fount for a new one and throws objects from its tile onto other board objects,
 * which they replace. Start takes the old fount out of the scene, creates the new one, then
 * launches one curved flight per replaced id. When a flight ends, the thrown view takes over the
 * exact place of the replaced view, which is then removed, and Land counts it. The step ends when
 * the landed count reaches the number of replaced ids. The lists for ids, tiles and view facets
 * run in parallel, so one index describes one throw.
 */
#include "switcher/view/playback/step/SetSpawnedBoardObjectsFromFountPlaybackStep.h"

#include "app/IAssetManager.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/model/facet/ViewFacet.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationBuilder.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/IBoardView.h"

#include <algorithm>

namespace
{
const CStringId STAGE1("stage1");
const CStringId LANDING("landing");
} // namespace

SetSpawnedBoardObjectsFromFountPlaybackStep::SetSpawnedBoardObjectsFromFountPlaybackStep(
    GenericSwitcher::TimelineManager& timelines, IBoardView& boardView, IAssetManager& assets,
    const CVector<unsigned int>& replacedIds, const CVector<unsigned int>& spawnedIds,
    const CVector<GenericSwitcher::TileCoordinates>& spawnedTiles,
    const CVector<SP<GenericSwitcher::ViewFacet>>& spawnedViewFacets, const GenericSwitcher::TileCoordinates& fountTile,
    unsigned int fountId, const SP<GenericSwitcher::ViewFacet>& newFountViewFacet, unsigned int newFountId)
    : BoardPlaybackStep(timelines, boardView, true)
    , assets(assets)
    , replacedIds(replacedIds)
    , spawnedIds(spawnedIds)
    , spawnedTiles(spawnedTiles)
    , spawnedViewFacets(spawnedViewFacets)
    , fountTile(fountTile)
    , fountId(fountId)
    , newFountViewFacet(newFountViewFacet)
    , newFountId(newFountId)
    , landed(0)
    , completed(false)
{
    // Only whole throws: a replaced id without its spawned object has nothing to throw.
    const int throws =
        std::min(replacedIds.GetSize(),
                 std::min(spawnedIds.GetSize(), std::min(spawnedTiles.GetSize(), spawnedViewFacets.GetSize())));
    // With 3 replaced ids but only 2 spawned ones, throws is 2 and the third id is cut from the
    // list. Its view is then left alone by this step, and Land waits for 2 landings rather than 3.
    if (throws < replacedIds.GetSize())
    {
        CLog::Error("SetSpawnedBoardObjectsFromFountPlaybackStep: %d replaced objects but %d thrown; the rest "
                    "are dropped",
                    replacedIds.GetSize(), throws);
        CVector<unsigned int> kept;
        for (int i = 0; i < throws; ++i)
            kept.PushBack(replacedIds[i]);
        // The constructor parameter hides the member of the same name, hence the explicit this.
        this->replacedIds = kept;
    }
}

// Puts the curve's control point halfway along x and ARC_HEIGHT below the smaller of the two y
// values. From (0, 0) to (100, 40) that gives x = 50 and y = -ARC_HEIGHT.
Math::CVector3f SetSpawnedBoardObjectsFromFountPlaybackStep::GetControlPoint(const Math::CVector2f& from,
                                                                             const Math::CVector2f& to, float z)
{
    return Math::CVector3f(from.x + 0.5f * (to.x - from.x), std::min(from.y, to.y) - ARC_HEIGHT, z);
}

void SetSpawnedBoardObjectsFromFountPlaybackStep::Start()
{
    HideReplacedFountBoardObjectView();
    CreateResurrectedFountBoardObjectView();
    SpawnWaterBoardObjectViews();
    // With no throws Land is not called, so the step has to end here.
    if (replacedIds.GetSize() == 0 && !completed)
    {
        completed = true;
        DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
    }
}

// Only detaches the scene object; the view stays registered under fountId.
// RemoveBoardObjectsPlaybackStep recognises such a view by its missing parent and removes it
// without animation.
void SetSpawnedBoardObjectsFromFountPlaybackStep::HideReplacedFountBoardObjectView()
{
    const SP<BoardObjectView> fount = GetBoardView().GetBoardObjectViewById(fountId);
    if (!fount.IsNull() && fount->GetSceneObject() != nullptr)
        fount->GetSceneObject()->RemoveFromParent();
}

// Without a view facet, or if the facet yields no object, no new fount appears and the throws go
// ahead regardless.
void SetSpawnedBoardObjectsFromFountPlaybackStep::CreateResurrectedFountBoardObjectView()
{
    const SP<ManagedSceneObject> object =
        newFountViewFacet.IsNull() ? SP<ManagedSceneObject>() : newFountViewFacet->CreateSceneObject(assets);
    if (object.IsNull())
        return;
    const SP<BoardObjectView> fount = GetBoardView().CreateBoardObjectView(newFountId, object, fountTile, 0);
    if (!fount.IsNull() && fount->GetAnimationController() != nullptr)
        fount->GetAnimationController()->PlayAnimationLoop(STAGE1);
}

void SetSpawnedBoardObjectsFromFountPlaybackStep::SpawnWaterBoardObjectViews()
{
    // Counted up front: a throw that cannot fly lands at once and must not end the step early.
    const int throws = replacedIds.GetSize();
    for (int i = 0; i < throws; ++i)
    {
        const SP<BoardObjectView> replaced = GetBoardView().GetBoardObjectViewById(replacedIds[i]);
        const Math::CVector2f target = GetBoardView().GetPositionFromTile(spawnedTiles[i]);
        const SP<ManagedSceneObject> object =
            spawnedViewFacets[i].IsNull() ? SP<ManagedSceneObject>() : spawnedViewFacets[i]->CreateSceneObject(assets);
        // Created on the fount's tile, where the flight is to begin, not on the tile it is bound
        // for.
        if (!object.IsNull())
            GetBoardView().CreateBoardObjectView(spawnedIds[i], object, fountTile, THROWN_VALUE);
        // Looked up by id instead of taken from the call above, so a missing object and a view
        // that could not be created end in the same check.
        const SP<BoardObjectView> spawned = GetBoardView().GetBoardObjectViewById(spawnedIds[i]);
        if (spawned.IsNull() || spawned->GetSceneObject() == nullptr || replaced.IsNull() ||
            replaced->GetSceneObject() == nullptr)
        {
            // Nothing to throw, or no place to land in: it lands where it is.
            CLog::Error("SetSpawnedBoardObjectsFromFountPlaybackStep: throw %u onto %u has no %s view; it lands at "
                        "once",
                        spawnedIds[i], replacedIds[i], spawned.IsNull() ? "thrown" : "target");
            // Only x and y move to the target tile; the object keeps its own z.
            if (!spawned.IsNull() && spawned->GetSceneObject() != nullptr)
            {
                CTransformation& placed = spawned->GetSceneObject()->GetTransformation();
                placed.translation.x = target.x;
                placed.translation.y = target.y;
                placed.changed = true;
            }
            // The replaced view goes even though nothing flew, and the throw is counted so the
            // step can still end.
            GetBoardView().RemoveBoardObjectView(replacedIds[i]);
            Land();
            continue;
        }
        replaced->GetSceneObject()->GetTransformation().changed = true;
        // Start, control point and end share this z, so the object stays one unit in front of the
        // one it will replace: over a target at z 5 it flies at 6.
        const float z = replaced->GetSceneObject()->GetTransformation().translation.z + 1.0f;
        SP<WaterDroplet> droplet(new WaterDroplet{spawned, replaced});
        droplets.PushBack(droplet);
        CTransformation& start = spawned->GetSceneObject()->GetTransformation();
        start.changed = true;
        const Math::CVector2f from(start.translation.x, start.translation.y);
        // The flight keeps the object's own scale at both ends and slows down towards the target.
        // Its callback captures both views by value, so the landing works on the same pair without
        // looking them up again.
        GenericSwitcher::TweenTransformationAnimationBuilder flight;
        flight.SetTranslation(Math::CVector3f(from.x, from.y, z), Math::CVector3f(target.x, target.y, z))
            .SetCurve(GetControlPoint(from, target, z))
            .SetScale(start.scale, start.scale)
            .SetPulse(THROW_PULSE)
            .SetDuration(THROW_SECONDS)
            .SetEase(&CTweenFunctions::Quad, CTween::EASE_MODE_OUT)
            .SetOnComplete([this, spawned, replaced]() { OnSpawnedBoardObjectViewMoved(spawned, replaced); });
        AddTween(spawnedIds[i], *spawned, flight.Build());
    }
}

// Expects both views to have their scene objects, as was checked before the flight was launched.
void SetSpawnedBoardObjectsFromFountPlaybackStep::OnSpawnedBoardObjectViewMoved(const SP<BoardObjectView>& spawned,
                                                                                const SP<BoardObjectView>& replaced)
{
    CTransformation& place = replaced->GetSceneObject()->GetTransformation();
    place.changed = true;
    CTransformation& landing = spawned->GetSceneObject()->GetTransformation();
    // Takes the whole translation, z included, which undoes the extra unit used in flight: from 6
    // back to 5 in the example above.
    landing.translation = place.translation;
    landing.changed = true;
    // The throw's track goes on posing the object at the arc's end (one unit in front): a
    // still tween takes over and holds it in the replaced view's place.
    GenericSwitcher::TweenTransformationAnimationBuilder rest;
    rest.SetTranslation(place.translation, place.translation).SetDuration(0.0f);
    AddTween(spawned->GetId(), *spawned, rest.Build());
    // Must follow the tween above, because place refers to the transformation of the replaced
    // view's scene object.
    GetBoardView().RemoveBoardObjectView(replaced->GetId());
    if (spawned->GetAnimationController() != nullptr)
        spawned->GetAnimationController()->PlayAnimationOnce(LANDING);
    // Last, since it may dispatch COMPLETE_AND_DESTROY. The step does not wait for the landing
    // animation.
    Land();
}

// Counts flown and failed throws alike. With three throws of which one cannot fly, the count is 1
// when Start returns, and the two flights bring it to 3, where the step ends.
void SetSpawnedBoardObjectsFromFountPlaybackStep::Land()
{
    ++landed;
    if (landed >= replacedIds.GetSize() && !completed)
    {
        completed = true;
        DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
    }
}
