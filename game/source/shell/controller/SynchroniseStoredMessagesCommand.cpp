/*
 * Puts the messages kept in the profile settings back into the messages model, along with the id
 * counter.
 */
#include "shell/controller/SynchroniseStoredMessagesCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/model/MessagesModel.h"
#include "shell/model/settings/ProfileSettingsModel.h"

SynchroniseStoredMessagesCommand::SynchroniseStoredMessagesCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , settings(locator.Resolve<ProfileSettingsModel>())
    , messages(locator.Resolve<MessagesModel>())
{
}

void SynchroniseStoredMessagesCommand::Execute()
{
    if (settings == nullptr || messages == nullptr)
        return;
    const MessagesStorage& storage = settings->GetMessagesStorage();
    // Restored with the messages so that ids given out later go on from the stored one.
    messages->SetNextMessageId(storage.GetLastId());
    messages->RestoreMessages(storage.GetMessages());
}
