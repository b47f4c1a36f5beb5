#pragma once
// The settings side panels' common part (map, main menu, level): they slide in from the left with
// the cameras, hold the sound and music toggles, and run the opener's action once, only after
// they have slid out again following a leave request. The music toggle follows the sound service
// every frame. A panel whose scene is missing is empty, logged.

#include "core/strings/CStringId.h"
#include "shared/view/DialogView.h"

#include <functional>
#include <memory>

class IAssetManager;

namespace GenericSwitcher
{
class ToggleButtonViewController;
}

class SettingsPanelView : public DialogView
{
public:
    // The toggles' objects and the click sounds of their states.
    static const char* const SOUND_TOGGLE;
    static const char* const SOUND_ICON;
    static const char* const MUSIC_ICON;
    static const CStringId NO_SOUND;

    // musicToggle names the music toggle's object, which differs between the panels.
    SettingsPanelView(Robotlegs::ServiceLocator& locator, const CStringId& scene, CSceneObject* parent,
                      const char* musicToggle, const std::function<void()>& action);
    ~SettingsPanelView() override;

    // The panel leaves with the cameras' slide-back; it plays no slide-out.
    void Close() override;
    // Runs the action once when a leave was asked for, then detaches the panel.
    void Remove() override;
    void Update(const CTimer& timer) override;
    void MenuButtonPressed(const Flash::Event&) override { Close(); }

    void SetQuit(bool quit) { quitRequested = quit; }
    bool IsQuitRequested() const { return quitRequested; }
    void SetSoundButtonState(bool on);
    void SetMusicButtonState(bool on);

    GenericSwitcher::ToggleButtonViewController* GetSoundToggle() const { return soundToggle.get(); }
    GenericSwitcher::ToggleButtonViewController* GetMusicToggle() const { return musicToggle.get(); }

protected:
    IAssetManager* assetManager;

private:
    std::unique_ptr<GenericSwitcher::ToggleButtonViewController> soundToggle;
    std::unique_ptr<GenericSwitcher::ToggleButtonViewController> musicToggle;
    std::function<void()> action;
    bool quitRequested;
};
