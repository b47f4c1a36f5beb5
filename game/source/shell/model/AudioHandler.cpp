/*
 * Answers whether sound and music are on, from the audio settings of the profile settings model.
 */
#include "shell/model/AudioHandler.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/model/AudioSettings.h"
#include "shell/model/settings/ProfileSettingsModel.h"

// ProfileSettingsModel must be registered before this is built, since its settings are fetched
// here.
AudioHandler::AudioHandler(Robotlegs::ServiceLocator& locator)
    : settings(locator.Resolve<ProfileSettingsModel>()->GetAudioSettings())
{
}

bool AudioHandler::GetSound() const { return settings.GetSound(); }

bool AudioHandler::GetMusic() const { return settings.GetMusic(); }
