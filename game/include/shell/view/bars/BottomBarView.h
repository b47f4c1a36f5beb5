#pragma once
// The shell's bottom bar, shown on the level map only: the settings button and the message
// centre's button. It lives as long as the root view and slides in and out at the bottom edge.

#include "robotlegs/View.h"
#include "shell/view/bars/BarSlide.h"

#include <memory>

namespace Robotlegs
{
class MediatorMap;
class ServiceLocator;
} // namespace Robotlegs

namespace GenericSwitcher
{
class ButtonViewController;
}

class BottomBarView : public Robotlegs::View
{
public:
    BottomBarView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap);
    ~BottomBarView() override;

    void SlideIn() { slide.SlideIn(); }
    void SlideOut() { slide.SlideOut(); }
    bool IsShown() const { return slide.IsShown(); }
    void SetMessagesButtonVisible(bool visible);

    GenericSwitcher::ButtonViewController* GetSettingsButton() const { return settingsButton.get(); }
    GenericSwitcher::ButtonViewController* GetMessagesButton() const { return messagesButton.get(); }
    CSceneObject* GetMessagesButtonObject() const;

private:
    std::unique_ptr<GenericSwitcher::ButtonViewController> settingsButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> messagesButton;
    BarSlide slide;
};
