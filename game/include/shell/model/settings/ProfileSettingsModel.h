#pragma once
// The player's small persisted records, each saved through the game services as its own file.
// The list names them in load order.

#include "core/containers/CVector.h"
#include "shell/model/settings/FacebookSettings.h"
#include "shell/model/settings/LifeStorage.h"

class ProfileSettingsModel
{
public:
    explicit ProfileSettingsModel(Robotlegs::ServiceLocator& locator);
    ProfileSettingsModel(const ProfileSettingsModel&) = delete;
    ProfileSettingsModel& operator=(const ProfileSettingsModel&) = delete;

    LifeStorage& GetLifeStorage() { return lifeStorage; }
    FacebookSettings& GetFacebookSettings() { return facebookSettings; }
    const CVector<IJsonSerialisable*>& GetSerialisables() const { return serialisables; }

private:
    LifeStorage lifeStorage;
    FacebookSettings facebookSettings;
    CVector<IJsonSerialisable*> serialisables;
};
