#pragma once
// The player's small persisted records, each saved through the game services as its own file.
// The list names them in load order.

#include "core/containers/CVector.h"
#include "shell/model/AudioSettings.h"
#include "shell/model/MessagesStorage.h"
#include "shell/model/settings/FacebookSettings.h"
#include "shell/model/settings/LifeStorage.h"

class ProfileSettingsModel
{
public:
    explicit ProfileSettingsModel(Robotlegs::ServiceLocator& locator);
    ProfileSettingsModel(const ProfileSettingsModel&) = delete;
    ProfileSettingsModel& operator=(const ProfileSettingsModel&) = delete;

    AudioSettings& GetAudioSettings() { return audioSettings; }
    LifeStorage& GetLifeStorage() { return lifeStorage; }
    FacebookSettings& GetFacebookSettings() { return facebookSettings; }
    MessagesStorage& GetMessagesStorage() { return messagesStorage; }
    const CVector<IJsonSerialisable*>& GetSerialisables() const { return serialisables; }

private:
    AudioSettings audioSettings;
    LifeStorage lifeStorage;
    FacebookSettings facebookSettings;
    MessagesStorage messagesStorage;
    CVector<IJsonSerialisable*> serialisables;
};
