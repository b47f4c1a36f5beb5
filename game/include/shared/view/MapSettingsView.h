#pragma once
// The settings panel over the level map: sound and music, back to the map, or leave for the
// main menu (the opener's action, run after the panel has slid out).

#include "shared/view/SettingsPanelView.h"

namespace GenericSwitcher
{
class ButtonViewController;
}

class MapSettingsView : public SettingsPanelView
{
public:
    static const CStringId SCENE;

    MapSettingsView(Robotlegs::ServiceLocator& locator, CSceneObject* parent, const std::function<void()>& leaveAction);
    ~MapSettingsView() override;

    GenericSwitcher::ButtonViewController* GetLeaveButton() const { return leaveButton.get(); }
    GenericSwitcher::ButtonViewController* GetBackButton() const { return backButton.get(); }

private:
    std::unique_ptr<GenericSwitcher::ButtonViewController> leaveButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> backButton;
};
