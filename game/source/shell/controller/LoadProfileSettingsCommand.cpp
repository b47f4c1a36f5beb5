/*
 * Loads the profile settings by passing each serialisable object of the settings model to the
 * Derar service, which fills it in place.
 */
#include "shell/controller/LoadProfileSettingsCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/model/settings/ProfileSettingsModel.h"
#include "shell/service/IDerarService.h"

LoadProfileSettingsCommand::LoadProfileSettingsCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , settings(locator.Resolve<ProfileSettingsModel>())
{
}

void LoadProfileSettingsCommand::Execute()
{
    if (derar == nullptr || settings == nullptr)
        return;
    // The pointers are dereferenced unchecked, so the settings model must not list a null entry.
    for (IJsonSerialisable* serialisable : settings->GetSerialisables())
        derar->LoadSerialisable(*serialisable);
}
