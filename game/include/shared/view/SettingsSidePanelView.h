#pragma once
// A settings side panel: sound and music switches, a button back to the screen and one that
// leaves it. It slides in from the left with the cameras and carries out the leaving only once
// it has slid out again. The screens' panels differ in their scene and back button.

#include "core/strings/CStringId.h"
#include "shared/view/DialogView.h"

#include <functional>
#include <memory>

class IAssetManager;

namespace GenericSwitcher
{
class ButtonViewController;
class ToggleButtonViewController;
} // namespace GenericSwitcher

class SettingsSidePanelView : public DialogView
{
public:
    SettingsSidePanelView(Robotlegs::ServiceLocator& locator, CSceneObject* parent, const CStringId& sceneName,
                          const char* backButtonName, const std::function<void()>& leaveAction);
    ~SettingsSidePanelView() override;

    void SetSoundButtonState(bool on);
    void SetMusicButtonState(bool on);
    void SetQuit(bool quit) { leaveRequested = quit; }
    bool IsQuitRequested() const { return leaveRequested; }
    // No slide-out: the panel leaves with the cameras' slide back.
    void Close() override;
    // Runs the leave action once when it was asked for, then takes the panel off the screen.
    void Remove() override;
    // The music switch follows the sound service, whoever changed it.
    void Update(const CTimer& timer) override;
    void MenuButtonPressed(const Flash::Event& event) override;

    GenericSwitcher::ButtonViewController* GetLeaveButton() const { return leaveButton.get(); }
    GenericSwitcher::ButtonViewController* GetBackButton() const { return backButton.get(); }
    GenericSwitcher::ToggleButtonViewController* GetSoundToggle() const { return soundToggle.get(); }
    GenericSwitcher::ToggleButtonViewController* GetMusicToggle() const { return musicToggle.get(); }

private:
    static SP<ManagedSceneObject> CreatePanelScene(Robotlegs::ServiceLocator& locator, const CStringId& sceneName);
    std::unique_ptr<GenericSwitcher::ToggleButtonViewController>
    MakeToggle(const char* buttonName, const char* iconName, const CStringId& onSound, const CStringId& offSound);

    IAssetManager* assets;
    std::unique_ptr<GenericSwitcher::ButtonViewController> leaveButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> backButton;
    std::unique_ptr<GenericSwitcher::ToggleButtonViewController> soundToggle;
    std::unique_ptr<GenericSwitcher::ToggleButtonViewController> musicToggle;
    std::function<void()> leaveAction;
    bool leaveRequested;
};

// The level screen's settings: leaving ends the level.
class LevelSettingsView : public SettingsSidePanelView
{
public:
    static const CStringId SCENE_NAME;

    LevelSettingsView(Robotlegs::ServiceLocator& locator, CSceneObject* parent,
                      const std::function<void()>& leaveAction);
};
