#include "shell/model/settings/ProfileSettingsModel.h"

ProfileSettingsModel::ProfileSettingsModel(Robotlegs::ServiceLocator& locator)
    : lifeStorage(locator), facebookSettings(locator)
{
    serialisables.PushBack(&lifeStorage);
    serialisables.PushBack(&facebookSettings);
}
