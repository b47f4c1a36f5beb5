#include "shared/view/MapSettingsViewMediator.h"

#include "shared/view/MapSettingsView.h"

MapSettingsViewMediator::MapSettingsViewMediator(Robotlegs::ServiceLocator& locator)
    : SettingsPanelViewMediator(locator), settingsView(nullptr)
{
}

void MapSettingsViewMediator::OnSetDerivedView(Robotlegs::View* view)
{
    settingsView = static_cast<MapSettingsView*>(view);
    SetPanel(settingsView);
}

void MapSettingsViewMediator::OnRegister()
{
    if (settingsView == nullptr)
        return;
    OnClick(settingsView->GetLeaveButton(), [this]() { OnReturnToMainMenuClicked(); });
    OnClick(settingsView->GetBackButton(), [this]() { OnReturnToMapClicked(); });
    SettingsPanelViewMediator::OnRegister();
}

// The leave is asked for before the close: a panel closed before the cameras moved is removed
// within the close.
void MapSettingsViewMediator::OnReturnToMainMenuClicked()
{
    settingsView->SetQuit(true);
    settingsView->Close();
}

void MapSettingsViewMediator::OnReturnToMapClicked() { settingsView->Close(); }
