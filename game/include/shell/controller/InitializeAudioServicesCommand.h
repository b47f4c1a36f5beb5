#pragma once
// Switches music and sound as the player left them; music stays off when the sound service has it off.

#include "robotlegs/Command.h"

class ProfileSettingsModel;

class InitializeAudioServicesCommand : public Robotlegs::Command
{
public:
    explicit InitializeAudioServicesCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    ProfileSettingsModel* settings;
};
