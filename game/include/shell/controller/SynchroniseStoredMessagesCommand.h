#pragma once
// Gives the messages model the messages and next id kept in the profile settings.

#include "robotlegs/Command.h"

class MessagesModel;
class ProfileSettingsModel;

class SynchroniseStoredMessagesCommand : public Robotlegs::Command
{
public:
    explicit SynchroniseStoredMessagesCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    ProfileSettingsModel* settings;
    MessagesModel* messages;
};
