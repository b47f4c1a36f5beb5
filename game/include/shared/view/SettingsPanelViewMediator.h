#pragma once
// The settings panels' common mediator part: the toggles ask the shell to flip the stored
// switches, and start from the stored settings. Screen-size changes are left to the layer.

#include "robotlegs/Mediator.h"

#include <functional>
#include <utility>
#include <vector>

class IAudioHandler;
class SettingsPanelView;

namespace GenericSwitcher
{
class ButtonViewController;
}

class SettingsPanelViewMediator : public Robotlegs::Mediator
{
public:
    explicit SettingsPanelViewMediator(Robotlegs::ServiceLocator& locator);

    void OnRegister() override;
    // The buttons belong to the view, which outlives this mediator.
    void OnRemove() override;

protected:
    // The view as the common part; set by the derived mediator's OnSetDerivedView.
    void SetPanel(SettingsPanelView* view) { panel = view; }
    // A click of the button runs the handler; nothing when the button is missing.
    void OnClick(GenericSwitcher::ButtonViewController* button, const std::function<void()>& handler);

    SettingsPanelView* panel;
    IAudioHandler* audioHandler;

private:
    std::vector<std::pair<GenericSwitcher::ButtonViewController*, unsigned long>> clicks;
};
