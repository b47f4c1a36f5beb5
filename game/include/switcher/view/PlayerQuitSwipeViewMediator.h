#pragma once
// Continue takes the swipe down and brings back a booster selection it hid; quit ends the
// level with the quit reason, once. A tutorial hidden for the swipe returns unless the player
// quits.

#include "robotlegs/Mediator.h"

#include <vector>

class PlayerQuitSwipeView;

namespace GenericSwitcher
{
class ButtonViewController;
class IGameFailureResults;
} // namespace GenericSwitcher

class PlayerQuitSwipeViewMediator : public Robotlegs::Mediator
{
public:
    explicit PlayerQuitSwipeViewMediator(Robotlegs::ServiceLocator& locator);
    ~PlayerQuitSwipeViewMediator() override;

    void OnRegister() override;
    void OnRemove() override;
    void OnBackButtonPressed(const Flash::Event& event) override;
    void OnSetDerivedView(Robotlegs::View* view) override;

    bool IsQuitting() const { return quitting; }

private:
    void Listen(GenericSwitcher::ButtonViewController* button, void (PlayerQuitSwipeViewMediator::*handler)());
    void OnContinueGameClicked();
    void OnEndGameClicked();

    struct SButtonListener
    {
        GenericSwitcher::ButtonViewController* button;
        unsigned long id;
    };

    PlayerQuitSwipeView* swipe;
    GenericSwitcher::IGameFailureResults* failureResults;
    bool quitting;
    std::vector<SButtonListener> buttonListeners;
};
