#pragma once
// Reads each of the player's settings files, in the profile settings' order.

#include "robotlegs/Command.h"

class IDerarService;
class ProfileSettingsModel;

class LoadProfileSettingsCommand : public Robotlegs::Command
{
public:
    explicit LoadProfileSettingsCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    IDerarService* derar;
    ProfileSettingsModel* settings;
};
