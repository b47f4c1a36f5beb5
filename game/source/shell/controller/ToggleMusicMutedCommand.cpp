/*
 * Flips the music setting in the profile settings and applies the result to the sound service.
 */
#include "shell/controller/ToggleMusicMutedCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/model/AudioSettings.h"
#include "shell/model/settings/ProfileSettingsModel.h"
#include "wexmoorcommon/sound/SoundService.h"

ToggleMusicMutedCommand::ToggleMusicMutedCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), settings(locator.Resolve<ProfileSettingsModel>())
{
}

void ToggleMusicMutedCommand::Execute()
{
    if (settings == nullptr)
        return;
    AudioSettings& audio = settings->GetAudioSettings();
    audio.ToggleMusic();
    // Reads the setting after the toggle, so the service gets the new value; without a service the
    // setting still changes.
    if (WexmoorCommon::SoundService* sound = WexmoorCommon::SoundService::mInstance)
        sound->EnableMusic(audio.GetMusic());
}
