#pragma once
// Flips the sound switch, saves it and applies it; turning sound on clicks, so the player hears it.

#include "robotlegs/Command.h"

class ProfileSettingsModel;

class ToggleSoundMutedCommand : public Robotlegs::Command
{
public:
    explicit ToggleSoundMutedCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    ProfileSettingsModel* settings;
};
