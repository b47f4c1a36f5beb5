/*
 * Applies the player's saved audio settings to the shared sound service.
 */
#include "shell/controller/InitializeAudioServicesCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/model/settings/ProfileSettingsModel.h"
#include "wexmoorcommon/sound/SoundService.h"

InitializeAudioServicesCommand::InitializeAudioServicesCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), settings(locator.Resolve<ProfileSettingsModel>())
{
}

void InitializeAudioServicesCommand::Execute()
{
    WexmoorCommon::SoundService* sound = WexmoorCommon::SoundService::mInstance;
    if (sound == nullptr || settings == nullptr)
        return;
    const AudioSettings& audio = settings->GetAudioSettings();
    // Music needs both the service's present state and the setting, so this call can turn it off
    // but not on. Sound follows the setting alone.
    sound->EnableMusic(sound->IsMusicEnabled() && audio.GetMusic());
    sound->EnableSound(audio.GetSound());
}
