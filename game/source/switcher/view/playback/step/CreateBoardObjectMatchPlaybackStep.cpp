/*
 * Hatches the created object once the matched pieces have arrived, plays a sound chosen by its
 * type and ends the step without waiting for the "cracking" animation.
 */
#include "switcher/view/playback/step/CreateBoardObjectMatchPlaybackStep.h"

#include "app/GorvaneSounds.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "switcher/view/BoardObjectView.h"
#include "wexmoorcommon/sound/SoundService.h"

CStringId CreateBoardObjectMatchPlaybackStep::GetSound(unsigned int createdTypeId)
{
    switch (createdTypeId)
    {
    case 703:
        return GorvaneSounds::Egg_Hatch_Chick;
    case 713:
        return GorvaneSounds::Alligator_Crack_01;
    case 714:
        return GorvaneSounds::Alligator_Crack_02;
    default:
        // A null id means silence: type 703 has a sound, while 704 is not listed here and hatches
        // without one.
        return CStringId();
    }
}

void CreateBoardObjectMatchPlaybackStep::Hatch()
{
    CreateHatchedView();
    const CStringId sound = GetSound(createdTypeId);
    if (!sound.IsNull() && WexmoorCommon::SoundService::mInstance != nullptr)
        WexmoorCommon::SoundService::mInstance->PlaySound(sound);
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
