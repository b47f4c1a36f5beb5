/*
 * Writes new bonus quantities straight into the board object views, plays one sound for the whole
 * batch and completes in the same call.
 */
#include "switcher/view/playback/step/UpdateBonusQuantityPlaybackStep.h"

#include "app/GorvaneSounds.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/IBoardView.h"
#include "wexmoorcommon/sound/SoundService.h"

void UpdateBonusQuantityPlaybackStep::Start()
{
    for (const std::pair<unsigned int, unsigned int>& quantity : quantities)
    {
        const SP<BoardObjectView> view = GetBoardView().GetBoardObjectViewById(quantity.first);
        // The first of the pair is the object id, the second its new quantity; ids without a view
        // are skipped.
        if (!view.IsNull())
            view->UpdateBonusQuantity(quantity.second, false, false);
    }
    // An empty batch stays silent, yet still completes.
    if (quantities.GetSize() > 0 && WexmoorCommon::SoundService::mInstance != nullptr)
        WexmoorCommon::SoundService::mInstance->PlaySoundIfNoOtherOfThisTypeIsPlaying(GorvaneSounds::Plus_One);
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
