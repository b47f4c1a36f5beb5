#pragma once
// Back closes the map's settings panel; leave closes it and asks for the leave action, which
// runs once the panel has slid out.

#include "shared/view/SettingsPanelViewMediator.h"

class MapSettingsView;

class MapSettingsViewMediator : public SettingsPanelViewMediator
{
public:
    explicit MapSettingsViewMediator(Robotlegs::ServiceLocator& locator);

    void OnRegister() override;
    void OnSetDerivedView(Robotlegs::View* view) override;

    void OnReturnToMainMenuClicked();
    void OnReturnToMapClicked();

private:
    MapSettingsView* settingsView;
};
