/*
 * Requests a sound, unless one of its type is already playing, and completes without waiting for
 * it to end.
 */
#include "switcher/view/playback/step/PlaySoundPlayBackStep.h"

#include "genericswitcher/event/PlaybackStepEvent.h"
#include "wexmoorcommon/sound/SoundService.h"

void PlaySoundPlayBackStep::Start()
{
    if (soundService != nullptr)
        soundService->PlaySoundIfNoOtherOfThisTypeIsPlaying(soundId);
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
