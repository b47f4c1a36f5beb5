#pragma once
// The level screen's settings panel: sound and music, back to the game, or leave the level (the
// opener's action, run after the panel has slid out).

#include "shared/view/SettingsPanelView.h"

namespace GenericSwitcher
{
class ButtonViewController;
}

class LevelSettingsView : public SettingsPanelView
{
public:
    static const CStringId SCENE_NAME;

    LevelSettingsView(Robotlegs::ServiceLocator& locator, CSceneObject* parent,
                      const std::function<void()>& leaveAction);
    ~LevelSettingsView() override;

    GenericSwitcher::ButtonViewController* GetLeaveButton() const { return leaveButton.get(); }
    GenericSwitcher::ButtonViewController* GetBackButton() const { return backButton.get(); }

private:
    std::unique_ptr<GenericSwitcher::ButtonViewController> leaveButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> backButton;
};
