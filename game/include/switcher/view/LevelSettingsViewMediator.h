#pragma once
// The level's settings panel: its switches flip the shell's sound and music settings, its leave
// button ends the level once the panel has slid out. It tells the lessons of its opening and its
// close.

#include "robotlegs/Mediator.h"

#include <vector>

class IAudioHandler;
class LevelSettingsView;
class SwitcherTutorialHookDispatcher;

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
    void OnDialogClosed(const Flash::Event& event);
    void OnEndLevelClicked();
    void OnBackToGameClicked();
    void ListenForUp(GenericSwitcher::ButtonViewController* button, void (LevelSettingsViewMediator::*handler)());

    LevelSettingsView* view;
    IAudioHandler* audio;
    SwitcherTutorialHookDispatcher* hooks;
    struct SButtonListener
    {
        GenericSwitcher::ButtonViewController* button;
        unsigned long id;
    };
    std::vector<SButtonListener> buttonListeners;
};
