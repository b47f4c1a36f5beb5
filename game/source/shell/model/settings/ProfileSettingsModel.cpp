/*
 * Gathers the four stored groups of profile settings into one serialisable list, each built with
 * the same locator.
 */
#include "shell/model/settings/ProfileSettingsModel.h"

ProfileSettingsModel::ProfileSettingsModel(Robotlegs::ServiceLocator& locator)
    : audioSettings(locator), lifeStorage(locator), facebookSettings(locator), messagesStorage(locator)
{
    serialisables.PushBack(&audioSettings);
    serialisables.PushBack(&lifeStorage);
    serialisables.PushBack(&facebookSettings);
    serialisables.PushBack(&messagesStorage);
}
