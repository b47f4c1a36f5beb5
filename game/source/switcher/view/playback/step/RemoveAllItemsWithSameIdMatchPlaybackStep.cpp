/*
 * Plays a chain of effects from a source tile and then removes the target objects. A burst comes
 * first; after it a shock wave, an explosion and a flash on the matched tiles start while leaves
 * fly to the targets. When the last leaf lands the targets flash, and after that they go through
 * the booster step's RemoveObject. The branches meet in CheckForComplete, which sends a single
 * COMPLETE_AND_DESTROY.
 */
#include "switcher/view/playback/step/RemoveAllItemsWithSameIdMatchPlaybackStep.h"

#include "app/IAssetManager.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/view/playback/Timeline.h"
#include "genericswitcher/view/playback/TimelineManager.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/BoardView.h"
#include "switcher/view/playback/LeafTweenHelper.h"
#include "switcher/view/playback/TileEffectFlashHelper.h"

using GenericSwitcher::PlaybackStepEvent;

namespace
{
const CStringId BURST("match5_burst");
const CStringId EXPLOSION("match5_explosion");
const CStringId LEAF("match5_leaf");
} // namespace

const CStringId RemoveAllItemsWithSameIdMatchPlaybackStep::LEAF_TIMELINE("leaf object");

RemoveAllItemsWithSameIdMatchPlaybackStep::RemoveAllItemsWithSameIdMatchPlaybackStep(
    GenericSwitcher::TimelineManager& timelines, BoardView& boardView, IAssetManager& assets,
    Flash::TimerManager& timers, const CVector<unsigned int>& matchedIds,
    const GenericSwitcher::TileCoordinates& sourceTile,
    const CVector<RemoveAllItemsWithSameIdBoosterPlaybackStepBoardObjectData>& targets,
    const ItemTargetFlightStarter& flights)
    : BoardPlaybackStep(timelines, boardView, true)
    , board(boardView)
    , assets(assets)
    , timers(timers)
    , matchedIds(matchedIds)
    , sourceTile(sourceTile)
    , targets(targets)
    , flights(flights)
    , shockWaveDone(false)
    , matchedFlashDone(false)
    , leavesStageReached(false)
    , removalsRemaining(0)
    , finished(false)
    , alive(std::make_shared<int>(0))
{
    const Math::CVector2f at = boardView.GetPositionFromTile(sourceTile);
    centre = Math::CVector3f(at.x, at.y, LEAF_Z);
}

RemoveAllItemsWithSameIdMatchPlaybackStep::~RemoveAllItemsWithSameIdMatchPlaybackStep()
{
    // Expired before the scenes are taken down, so late removal callbacks return without using the
    // step.
    alive.reset();
    flash = SP<TileEffectFlashHelper>();
    for (const SP<ManagedSceneObject>* scene : {&burst, &explosion})
    {
        if (*scene && (*scene)->Get() != nullptr)
            (*scene)->Get()->RemoveFromParent();
    }
    for (const SP<ManagedSceneObject>& leaf : leaves)
    {
        if (leaf && leaf->Get() != nullptr)
            leaf->Get()->RemoveFromParent();
    }
}

// The result can be a null handle or a handle without an object, so callers check both before
// using it.
SP<ManagedSceneObject> RemoveAllItemsWithSameIdMatchPlaybackStep::Place(const CStringId& scene,
                                                                        const Math::CVector3f& at)
{
    const SP<ManagedSceneObject> made = assets.CreateSceneObject(scene);
    CSceneObject* object = made ? made->Get() : nullptr;
    if (object == nullptr)
        return made;
    board.ApplyBoardObjectScaleFactorToSceneObject(*object);
    if (CSceneObject* layer = board.GetBoardObjectsLayer())
        layer->AddSceneObject(object, -1);
    BoardView::PlaceSceneObject(*object, at);
    return made;
}

void RemoveAllItemsWithSameIdMatchPlaybackStep::Start() { StartAnimation(); }

void RemoveAllItemsWithSameIdMatchPlaybackStep::StartAnimation()
{
    burst = Place(BURST, centre);
    CreateDelayedExecution(BURST_SECONDS, [this]() { OnLeafAnimationDone(); });
}

void RemoveAllItemsWithSameIdMatchPlaybackStep::OnLeafAnimationDone()
{
    ShowShockWave();
    ShowMatch();
    // Both values are set after the effects start. A shock wave or flash that finished at once
    // would find leavesStageReached still false and couldn't end the step before the targets are
    // counted.
    removalsRemaining = targets.GetSize();
    leavesStageReached = true;
    // With no targets the count is already 0 and no removal will call CheckForComplete. This
    // delayed call covers the case where the other two callbacks ran before leavesStageReached was
    // set.
    if (targets.GetSize() == 0)
        CreateDelayedExecution(NO_TARGETS_SECONDS, [this]() { CheckForComplete(); });
    else
        LaunchLeaves();
}

void RemoveAllItemsWithSameIdMatchPlaybackStep::ShowShockWave()
{
    board.GenerateShockWave(static_cast<int>(sourceTile.GetColumn()), static_cast<int>(sourceTile.GetRow()),
                            [this]()
                            {
                                shockWaveDone = true;
                                CheckForComplete();
                            });
    explosion = Place(EXPLOSION, centre);
}

void RemoveAllItemsWithSameIdMatchPlaybackStep::ShowMatch()
{
    flash = SP<TileEffectFlashHelper>(new TileEffectFlashHelper(board));
    flash->StartFromSceneFile(
        timers, assets, matchedIds,
        [this]()
        {
            matchedFlashDone = true;
            CheckForComplete();
        },
        "match5_matched_tile_flash", FLASH_SECONDS);
}

void RemoveAllItemsWithSameIdMatchPlaybackStep::LaunchLeaves()
{
    CVector<ManagedSceneObject*> landed;
    for (const RemoveAllItemsWithSameIdBoosterPlaybackStepBoardObjectData& target : targets)
    {
        const SP<BoardObjectView> view = board.GetBoardObjectViewById(target.instanceId);
        const SP<ManagedSceneObject> leaf = Place(LEAF, centre);
        if (view.IsNull() || view->GetSceneObject() == nullptr || !leaf || leaf->Get() == nullptr)
        {
            // Nowhere to fly, or nothing to fly: it counts as landed.
            if (leaf && leaf->Get() != nullptr)
                leaf->Get()->RemoveFromParent();
            continue;
        }
        leaves.PushBack(leaf);
        const Math::CVector3f& at = view->GetSceneObject()->GetTransformation().translation;
        // Identifies the leaf when it lands. It is dereferenced only after a match in leaves,
        // whose entry still holds the handle then.
        ManagedSceneObject* raw = leaf.Get();
        const SP<GenericSwitcher::ITweenTransformationAnimation> tween = LeafTweenHelper::CreateLeafTween(
            leaf, centre, Math::CVector3f(at.x, at.y, LEAF_Z), [this, raw]() { OnLeavesReachedDestination(raw); });
        // The leaf takes the target's timeline: it flies at once, and what was still queued on
        // the target ends first.
        SP<GenericSwitcher::Timeline> timeline(new GenericSwitcher::Timeline(leaf, LEAF_TIMELINE));
        GetTimelineManager().SetTimeline(target.instanceId, timeline);
        timeline->Append(tween);
    }
    // No tween will report back if every target was skipped, so the chain is carried on by hand.
    // Null matches no entry, as only non-null handles are stored.
    if (leaves.GetSize() == 0)
        OnLeavesReachedDestination(nullptr);
}

void RemoveAllItemsWithSameIdMatchPlaybackStep::OnLeavesReachedDestination(ManagedSceneObject* leaf)
{
    for (int i = 0; i < leaves.GetSize(); ++i)
    {
        if (leaves[i].Get() == leaf)
        {
            if (leaf->Get() != nullptr)
                leaf->Get()->RemoveFromParent();
            leaves.RemoveElement(i);
            // Clears the slot just past the new end, so that no leftover handle there keeps a leaf
            // alive. With 3 leaves, removing one leaves size 2 and slot 2 is cleared. This relies
            // on RemoveElement keeping its storage.
            leaves.GetData()[leaves.GetSize()] = SP<ManagedSceneObject>();
            break;
        }
    }
    // Only the last landing goes on: with 4 leaves, the first three return here.
    if (leaves.GetSize() > 0)
        return;
    CVector<unsigned int> ids;
    // Takes in every target, including those that got no leaf.
    for (const RemoveAllItemsWithSameIdBoosterPlaybackStepBoardObjectData& target : targets)
        ids.PushBack(target.instanceId);
    // The matched tiles' flashes go with their helper.
    flash = SP<TileEffectFlashHelper>(new TileEffectFlashHelper(board));
    flash->StartFromSceneFile(
        timers, assets, ids, [this]() { OnSparkAnimationComplete(); }, "match5_removed_tile_flash", FLASH_SECONDS);
}

void RemoveAllItemsWithSameIdMatchPlaybackStep::OnSparkAnimationComplete()
{
    for (int i = 0; i < targets.GetSize(); ++i)
        RemoveItemWithIndex(i);
    // Needed when the last targets had already gone: RemoveItemWithIndex lowers the count for them
    // without checking for completion.
    CheckForComplete();
}

// The count was set to the number of targets beforehand, so each index must be passed once. It
// drops by one either through done or, if nothing started, directly.
void RemoveAllItemsWithSameIdMatchPlaybackStep::RemoveItemWithIndex(int index)
{
    const std::weak_ptr<int> stepAlive = alive;
    auto done = [this, stepAlive]()
    {
        if (stepAlive.expired())
            return;
        --removalsRemaining;
        CheckForComplete();
    };
    const bool started = RemoveAllItemsWithSameIdBoosterPlaybackStep::RemoveObject(
        board, targets[index], flights,
        [this](unsigned int id, const SP<GenericSwitcher::ITweenTransformationAnimation>& tween)
        {
            const SP<BoardObjectView> view = board.GetBoardObjectViewById(id);
            if (view.IsNull())
                return;
            SP<GenericSwitcher::Timeline> timeline(
                new GenericSwitcher::Timeline(view->GetManagedSceneObject(), LEAF_TIMELINE));
            // Replaces the timeline that carried the leaf under this id, so the shrink doesn't
            // queue behind it.
            GetTimelineManager().SetTimeline(id, timeline);
            timeline->Append(tween);
        },
        done);
    if (!started)
        --removalsRemaining;
}

void RemoveAllItemsWithSameIdMatchPlaybackStep::CheckForComplete()
{
    // The shock wave, the matched flash and the removals may finish in any order; each one calls
    // here and the last gets through. The finished flag keeps later calls from sending the event
    // again.
    if (finished || !shockWaveDone || !matchedFlashDone || !leavesStageReached || removalsRemaining > 0)
        return;
    finished = true;
    if (burst && burst->Get() != nullptr)
        burst->Get()->RemoveFromParent();
    DispatchStepEvent(PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
