#pragma once
// The settings panels' switches: each flips the stored switch (saved at once) and hands the
// new state to the sound service. Sound switched on plays a click, so that the player hears it.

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

class ToggleMusicMutedCommand : public Robotlegs::Command
{
public:
    explicit ToggleMusicMutedCommand(Robotlegs::ServiceLocator& locator);

    // Unlike at start-up, the sound service's own music state is not consulted.
    void Execute() override;

private:
    ProfileSettingsModel* settings;
};
