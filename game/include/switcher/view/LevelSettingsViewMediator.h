#pragma once
// The level's settings panel: its switches flip the shell's sound and music settings, its leave
// button ends the level once the panel has slid out; a lesson standing hides while it opens, and
// each dialog closed on the level screen while it is open gives the tutorials a chance to show.

#include "robotlegs/Mediator.h"

#include <vector>

class IAudioHandler;
class LevelSettingsView;

namespace GenericSwitcher
{
class ButtonViewController;
class ISwitcherLevel;
} // namespace GenericSwitcher

class LevelSettingsViewMediator : public Robotlegs::Mediator
{
public:
    explicit LevelSettingsViewMediator(Robotlegs::ServiceLocator& locator);
    ~LevelSettingsViewMediator() override;

    void OnRegister() override;
    void OnRemove() override;
    void OnSetDerivedView(Robotlegs::View* view) override;

private:
    void OnDialogClosed();
    void SendHook(const CStringId& hook);
    void OnEndLevelClicked();
    void OnBackToGameClicked();
    void ListenForUp(GenericSwitcher::ButtonViewController* button, void (LevelSettingsViewMediator::*handler)());

    LevelSettingsView* view;
    IAudioHandler* audio;
    GenericSwitcher::ISwitcherLevel* level;
    struct SButtonListener
    {
        GenericSwitcher::ButtonViewController* button;
        unsigned long id;
    };
    std::vector<SButtonListener> buttonListeners;
};
