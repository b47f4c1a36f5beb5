/*
 * Switches music and sound off in the shared sound service; the service object itself stays in
 * place.
 */
#include "shell/controller/DeInitializeAudioServicesCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/sound/SoundService.h"

DeInitializeAudioServicesCommand::DeInitializeAudioServicesCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
{
}

void DeInitializeAudioServicesCommand::Execute()
{
    WexmoorCommon::SoundService* sound = WexmoorCommon::SoundService::mInstance;
    // The instance may be absent, in which case there is nothing to switch off.
    if (sound == nullptr)
        return;
    sound->EnableMusic(false);
    sound->EnableSound(false);
}
