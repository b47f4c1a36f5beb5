/*
 * Flips the sound setting in the profile settings and applies the new value to the sound service,
 * if there is one.
 */
#include "shell/controller/ToggleSoundMutedCommand.h"

#include "app/GorvaneSounds.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/AudioSettings.h"
#include "shell/model/settings/ProfileSettingsModel.h"
#include "wexmoorcommon/sound/SoundService.h"

ToggleSoundMutedCommand::ToggleSoundMutedCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), settings(locator.Resolve<ProfileSettingsModel>())
{
}

void ToggleSoundMutedCommand::Execute()
{
    if (settings == nullptr)
        return;
    AudioSettings& audio = settings->GetAudioSettings();
    audio.ToggleSound();
    WexmoorCommon::SoundService* sound = WexmoorCommon::SoundService::mInstance;
    if (sound == nullptr)
        return;
    sound->EnableSound(audio.GetSound());
    // The click is played only when sound has just been turned on, and after EnableSound, so that
    // it can be heard.
    if (audio.GetSound())
        sound->PlaySound(GorvaneSounds::Button_Clicked);
}
