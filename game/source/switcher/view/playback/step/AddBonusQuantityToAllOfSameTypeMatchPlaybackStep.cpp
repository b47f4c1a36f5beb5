/*
 * Plays a match that gives a bonus to a list of targets. The matched tiles flash and a burst shows
 * at the source; after a delay, leaves fly from the source to the targets. A landing leaf raises
 * its target, and once the last has landed the targets flash too. These strands run side by side:
 * each notes its progress in a flag or counter and calls CheckForComplete, which dispatches the
 * closing event when nothing is outstanding.
 */
#include "switcher/view/playback/step/AddBonusQuantityToAllOfSameTypeMatchPlaybackStep.h"

#include "app/GorvaneSounds.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "switcher/view/BoardView.h"
#include "switcher/view/playback/BonusQuantityMatchEffectHelper.h"
#include "switcher/view/playback/TileEffectFlashHelper.h"
#include "wexmoorcommon/sound/SoundService.h"

namespace Effect = BonusQuantityMatchEffectHelper;

AddBonusQuantityToAllOfSameTypeMatchPlaybackStep::AddBonusQuantityToAllOfSameTypeMatchPlaybackStep(
    BoardView& boardView, GenericSwitcher::TimelineManager& timelines, IAssetManager& assets,
    Flash::TimerManager& timers, const CVector<unsigned int>& matchedIds, unsigned int sourceId,
    const CVector<unsigned int>& targetIds, const CVector<unsigned int>& quantities, bool badgeFlag)
    : BoardPlaybackStep(timelines, boardView, true)
    , board(boardView)
    , assets(assets)
    , timers(timers)
    , sourceId(sourceId)
    , matchedIds(matchedIds)
    , targetIds(targetIds)
    , quantities(quantities)
    , badgeFlag(badgeFlag)
    , matchedFlashDone(false)
    , leavesArrived(0)
    , leavesLaunched(0)
    , leavesCreated(false)
    , removalFlashDone(false)
    , finished(false)
{
}

AddBonusQuantityToAllOfSameTypeMatchPlaybackStep::~AddBonusQuantityToAllOfSameTypeMatchPlaybackStep()
{
    // Takes down the burst and the leaves still in flight if the step is destroyed before they
    // have run their course.
    Effect::Remove(burst);
    for (SP<ManagedSceneObject>& leaf : leaves)
        Effect::Remove(leaf);
}

void AddBonusQuantityToAllOfSameTypeMatchPlaybackStep::Start()
{
    // The burst goes up before the flash: a flash with nothing to flash ends inside its start.
    Math::CVector3f source;
    if (Effect::PositionOf(board, sourceId, source))
        burst = Effect::PlaceScene(assets, board, "match5_burst", source.x, source.y, false);
    else
        CLog::Error("AddBonusQuantityToAllOfSameTypeMatchPlaybackStep: the source %u has no view", sourceId);
    // Without targets neither leaves nor a target flash are started, and the end of the matched
    // flash alone completes the step.
    if (targetIds.GetSize() > 0)
        CreateDelayedExecution(LEAVES_DELAY_SECONDS, [this]() { CreateHighlightMovieClips(); });
    Effect::LogIfNoneOnBoard(board, "AddBonusQuantityToAllOfSameTypeMatchPlaybackStep", matchedIds);
    matchedFlash = SP<TileEffectFlashHelper>(new TileEffectFlashHelper(board));
    matchedFlash->StartFromEffectsFile(
        matchedIds,
        [this]()
        {
            matchedFlashDone = true;
            CheckForComplete();
        },
        "flash_effect");
}

void AddBonusQuantityToAllOfSameTypeMatchPlaybackStep::CreateHighlightMovieClips()
{
    // Until now both leaf counters are 0 and so look equal; the flag keeps CheckForComplete from
    // reading that as leaves that have landed.
    leavesCreated = true;
    Math::CVector3f start;
    const bool fromSource = Effect::PositionOf(board, sourceId, start);
    for (int i = 0; i < targetIds.GetSize(); ++i)
    {
        // If quantities is shorter than targetIds, the targets beyond its end get 0.
        const unsigned int quantity = i < quantities.GetSize() ? quantities[i] : 0u;
        Math::CVector3f end;
        if (!Effect::PositionOf(board, targetIds[i], end))
        {
            CLog::Error("AddBonusQuantityToAllOfSameTypeMatchPlaybackStep: the target %u has no view; no leaf",
                        targetIds[i]);
            continue;
        }
        SP<ManagedSceneObject> leaf;
        if (fromSource)
            leaf = Effect::PlaceScene(assets, board, "match5_leaf", start.x, start.y, false);
        if (!leaf)
        {
            // Without a source or a leaf the target still gets its bonus.
            Effect::RaiseTarget(board, targetIds[i], quantity, badgeFlag);
            continue;
        }
        leaves.PushBack(leaf);
        // Counts leaves, not targets: of 4 targets with one lacking a view, at most 3 leaves fly,
        // and the last of them to land starts the target flash.
        ++leavesLaunched;
        const unsigned int id = targetIds[i];
        // The plain pointer serves to find the leaf again in the list when it lands.
        ManagedSceneObject* raw = leaf.Get();
        Effect::FlyLeafAfterTarget(
            *this, board, id, leaf, start,
            [this, id, quantity, raw]() { OnHighlightMovieClipMoved(id, quantity, raw); },
            [this](float seconds, const std::function<void()>& action) { CreateDelayedExecution(seconds, action); });
    }
    // With no leaf in the air no landing will follow, so the target flash has to be started from
    // here.
    if (leavesLaunched == 0)
        OnAllLeavesLanded();
}

void AddBonusQuantityToAllOfSameTypeMatchPlaybackStep::OnHighlightMovieClipMoved(unsigned int targetId,
                                                                                 unsigned int quantity,
                                                                                 ManagedSceneObject* leaf)
{
    // The result of RaiseTarget decides about the sound alone. The landing is counted either way,
    // or the step would never complete.
    if (Effect::RaiseTarget(board, targetId, quantity, badgeFlag) && WexmoorCommon::SoundService::mInstance)
        WexmoorCommon::SoundService::mInstance->PlaySound(GorvaneSounds::Plus_One);
    ++leavesArrived;
    for (int i = 0; i < leaves.GetSize(); ++i)
    {
        if (leaves[i].Get() == leaf)
        {
            Effect::Remove(leaves[i]);
            leaves.RemoveElement(i);
            // Empties the slot just behind the shortened list, so that it keeps no reference to a
            // leaf. With 3 leaves before the removal, that is slot 2.
            leaves.GetData()[leaves.GetSize()] = SP<ManagedSceneObject>();
            break;
        }
    }
    if (leavesArrived == leavesLaunched)
        OnAllLeavesLanded();
    CheckForComplete();
}

void AddBonusQuantityToAllOfSameTypeMatchPlaybackStep::OnAllLeavesLanded()
{
    // The helper skips targets without a view; if none has one, the callback below runs before the
    // start call returns.
    targetFlash = SP<TileEffectFlashHelper>(new TileEffectFlashHelper(board));
    targetFlash->StartFromEffectsFile(
        targetIds,
        [this]()
        {
            removalFlashDone = true;
            CheckForComplete();
        },
        "match_5_removal_effect");
}

void AddBonusQuantityToAllOfSameTypeMatchPlaybackStep::CheckForComplete()
{
    if (finished || !matchedFlashDone)
        return;
    // With targets, three more things must hold: the leaves were created, as many landed as were
    // launched, and the target flash is over.
    if (targetIds.GetSize() > 0 && (!leavesCreated || leavesArrived != leavesLaunched || !removalFlashDone))
        return;
    // Set before the dispatch, so that a further check sends no second event.
    finished = true;
    Effect::Remove(burst);
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
