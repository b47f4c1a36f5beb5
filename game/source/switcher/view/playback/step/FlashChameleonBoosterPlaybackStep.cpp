/*
 * Flashes the tile of a chameleon with an effect from a scene file. COMPLETE is dispatched as soon
 * as the flash has been started, and DESTROY once the flash has ended as well. The flags completed
 * and flashEnded record which of the two came first, since the helper may call back before Start()
 * has returned.
 */
#include "switcher/view/playback/step/FlashChameleonBoosterPlaybackStep.h"

#include "genericswitcher/event/PlaybackStepEvent.h"
#include "switcher/view/BoardView.h"
#include "switcher/view/playback/TileEffectFlashHelper.h"

using GenericSwitcher::PlaybackStepEvent;

FlashChameleonBoosterPlaybackStep::FlashChameleonBoosterPlaybackStep(GenericSwitcher::TimelineManager& timelines,
                                                                     BoardView& boardView, unsigned int chameleonId,
                                                                     Flash::TimerManager& timers, IAssetManager& assets)
    : BoardPlaybackStep(timelines, boardView, true)
    , board(boardView)
    , chameleonId(chameleonId)
    , timers(timers)
    , assets(assets)
    , completed(false)
    , flashEnded(false)
{
}

FlashChameleonBoosterPlaybackStep::~FlashChameleonBoosterPlaybackStep() {}

void FlashChameleonBoosterPlaybackStep::Start()
{
    // Kept as a member so that the helper outlives Start() and can run the flash to its end.
    flash = SP<TileEffectFlashHelper>(new TileEffectFlashHelper(board));
    CVector<unsigned int> ids;
    ids.PushBack(chameleonId);
    // A chameleon without a view calls back inside the start: DESTROY waits for COMPLETE.
    flash->StartFromSceneFile(
        timers, assets, ids,
        [this]()
        {
            flashEnded = true;
            if (completed)
                DispatchStepEvent(PlaybackStepEvent::DESTROY);
        },
        "chameleon_tile_flash", FLASH_SECONDS);
    // Set only after the start call, so a callback from inside that call merely records flashEnded
    // and leaves DESTROY to the check below.
    completed = true;
    DispatchStepEvent(PlaybackStepEvent::COMPLETE);
    if (flashEnded)
        DispatchStepEvent(PlaybackStepEvent::DESTROY);
}
