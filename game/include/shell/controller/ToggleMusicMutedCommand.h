#pragma once
// Flips the music switch, saves it and applies it.

#include "robotlegs/Command.h"

class ProfileSettingsModel;

class ToggleMusicMutedCommand : public Robotlegs::Command
{
public:
    explicit ToggleMusicMutedCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    ProfileSettingsModel* settings;
};
