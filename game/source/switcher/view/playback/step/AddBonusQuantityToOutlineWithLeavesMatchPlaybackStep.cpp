/*
 * Plays a match in which leaves fly from the source tile to a list of targets. It runs in stages:
 * matched tiles flash under a burst, then an explosion shows and the leaves set off, and when the
 * last has landed the targets get their bonus together and flash. The end of that flash finishes
 * the step; without targets a short delay does. The list of leaves is itself the count of those
 * still flying.
 */
#include "switcher/view/playback/step/AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep.h"

#include "app/GorvaneSounds.h"
#include "core/base/CLog.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/BoardView.h"
#include "switcher/view/playback/BonusQuantityMatchEffectHelper.h"
#include "switcher/view/playback/TileEffectFlashHelper.h"
#include "wexmoorcommon/sound/SoundService.h"

namespace Effect = BonusQuantityMatchEffectHelper;

AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep::AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep(
    GenericSwitcher::TimelineManager& timelines, Flash::TimerManager& timers, IAssetManager& assets,
    BoardView& boardView, const CVector<SP<GenericSwitcher::MatchableFacet>>& matched,
    const SP<GenericSwitcher::BoardObjectFacet>& source, const CVector<unsigned int>& targetIds,
    const CVector<unsigned int>& quantities, bool badgeFlag)
    : BoardPlaybackStep(timelines, boardView, true)
    , timers(timers)
    , assets(assets)
    , board(boardView)
    , centre(0.0f, 0.0f, Effect::EFFECT_Z)
    , targetIds(targetIds)
    , quantities(quantities)
    , badgeFlag(badgeFlag)
    , finished(false)
{
    for (const SP<GenericSwitcher::MatchableFacet>& matchable : matched)
    {
        if (!matchable.IsNull())
            matchedIds.PushBack(matchable->GetInstanceId());
    }
    if (source.IsNull())
        CLog::Error("AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep: no source object; the effect shows at the "
                    "board's corner");
    else
    {
        // The place comes from the source's tile and not from a view, so the effects can be placed
        // even if the source has no view on the board.
        const Math::CVector2f at = boardView.GetPositionFromTile(source->GetTileCoordinates());
        centre = Math::CVector3f(at.x, at.y, Effect::EFFECT_Z);
    }
}

AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep::~AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep()
{
    Effect::Remove(burst);
    Effect::Remove(explosion);
    for (SP<ManagedSceneObject>& leaf : leaves)
        Effect::Remove(leaf);
}

void AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep::Start() { StartAnimation(); }

void AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep::StartAnimation()
{
    Effect::LogIfNoneOnBoard(board, "AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep", matchedIds);
    matchedFlash = SP<TileEffectFlashHelper>(new TileEffectFlashHelper(board));
    // The step does not wait for this flash, hence the callback that does nothing. The flash
    // objects stay up until matchedFlash is released.
    matchedFlash->StartFromSceneFile(
        timers, assets, matchedIds, []() {}, "match4_matched_tile_flash", FLASH_SECONDS);
    burst = Effect::PlaceScene(assets, board, "match4_burst", centre.x, centre.y, true);
    // The burst reports no end of its own here; this fixed delay alone leads on to the next stage.
    CreateDelayedExecution(BURST_SECONDS, [this]() { OnLeafAnimationDone(); });
}

void AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep::OnLeafAnimationDone()
{
    ShowMatch();
    ShowExplosion();
    // With no targets there is neither a leaf nor a target flash whose end could finish the step,
    // so a delay gives the explosion time to show.
    if (targetIds.GetSize() == 0)
        CreateDelayedExecution(NO_TARGETS_SECONDS, [this]() { Finish(); });
    else
        LaunchLeaves();
}

void AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep::ShowMatch()
{
    static const CStringId MATCH5("match5");
    for (unsigned int id : matchedIds)
    {
        const SP<BoardObjectView> view = board.GetBoardObjectViewById(id);
        // Matched objects may have lost their view during the burst, so they are looked up afresh
        // and skipped if gone.
        if (!view.IsNull() && view->GetAnimationController() != nullptr)
            view->GetAnimationController()->PlayAnimationOnce(MATCH5);
    }
}

void AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep::ShowExplosion()
{
    explosion = Effect::PlaceScene(assets, board, "match4_explosion", centre.x, centre.y, true);
}

void AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep::LaunchLeaves()
{
    for (unsigned int id : targetIds)
    {
        Math::CVector3f end;
        if (!Effect::PositionOf(board, id, end))
        {
            CLog::Error("AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep: the target %u has no view; no leaf", id);
            continue;
        }
        const SP<ManagedSceneObject> leaf = Effect::PlaceScene(assets, board, "match4_leaf", centre.x, centre.y, true);
        // A target without a leaf is not left out: UpdateBonusQuantities goes through the whole of
        // targetIds when the leaves are down.
        if (!leaf)
            continue;
        leaves.PushBack(leaf);
        ManagedSceneObject* raw = leaf.Get();
        Effect::FlyLeafAfterTarget(
            *this, board, id, leaf, centre, [this, raw]() { OnLeavesReachedDestination(raw); },
            [this](float seconds, const std::function<void()>& action) { CreateDelayedExecution(seconds, action); });
    }
    // Nothing to fly: the targets take their bonus at once.
    if (leaves.GetSize() == 0)
        OnLeavesReachedDestination(nullptr);
}

// Called with a leaf that has landed, or with null if none could be launched. Null skips the
// search, and the empty list lets the call go straight on to the bonuses.
void AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep::OnLeavesReachedDestination(ManagedSceneObject* leaf)
{
    for (int i = 0; leaf != nullptr && i < leaves.GetSize(); ++i)
    {
        if (leaves[i].Get() == leaf)
        {
            Effect::Remove(leaves[i]);
            leaves.RemoveElement(i);
            // Clears the slot behind the shortened list, which would otherwise be able to keep a
            // reference to a leaf.
            leaves.GetData()[leaves.GetSize()] = SP<ManagedSceneObject>();
            break;
        }
    }
    // Of 4 leaves the first three landings stop here; the fourth empties the list and starts the
    // final stage, so no target is raised before the last leaf is down.
    if (leaves.GetSize() > 0)
        return;
    targetFlash = SP<TileEffectFlashHelper>(new TileEffectFlashHelper(board));
    targetFlash->StartFromSceneFile(
        timers, assets, targetIds, [this]() { Finish(); }, "match4_removed_tile_flash", FLASH_SECONDS);
    UpdateBonusQuantities();
}

void AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep::UpdateBonusQuantities()
{
    bool raised = false;
    // RaiseTarget stands to the left of the || on purpose: with raised first, short-circuiting
    // would skip the call for the remaining targets after the first success. Targets beyond the
    // end of quantities get 0.
    for (int i = 0; i < targetIds.GetSize(); ++i)
        raised = Effect::RaiseTarget(board, targetIds[i], i < quantities.GetSize() ? quantities[i] : 0u, badgeFlag) ||
                 raised;
    // One sound for all of them, and none over one still playing.
    if (raised && WexmoorCommon::SoundService::mInstance != nullptr)
        WexmoorCommon::SoundService::mInstance->PlaySoundIfNoOtherOfThisTypeIsPlaying(GorvaneSounds::Plus_One);
}

void AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep::Finish()
{
    if (finished)
        return;
    // Lets the closing event out once. The burst and the explosion are not removed here but in the
    // destructor.
    finished = true;
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
