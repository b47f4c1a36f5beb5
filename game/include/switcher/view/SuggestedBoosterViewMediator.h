#pragma once
// The suggested booster's buttons: buy (when it has a price) asks the shell to buy the booster's
// package; buy, exit and back all end the suggestion, after which the level screen shows the
// level's information.

#include "robotlegs/Mediator.h"

#include <vector>

class IProductAndItemTypeHandler;
class SuggestedBoosterView;

namespace GenericSwitcher
{
class ButtonViewController;
}

class SuggestedBoosterViewMediator : public Robotlegs::Mediator
{
public:
    explicit SuggestedBoosterViewMediator(Robotlegs::ServiceLocator& locator);
    ~SuggestedBoosterViewMediator() override;

    void OnRegister() override;
    void OnRemove() override;
    void OnBackButtonPressed(const Flash::Event& event) override;
    void OnSetDerivedView(Robotlegs::View* view) override;

    // Slide-out, then the suggestion is over and the top bar goes; once.
    void CloseView();

private:
    void OnBuyButtonClicked();
    void ListenForUp(GenericSwitcher::ButtonViewController* button, void (SuggestedBoosterViewMediator::*handler)());

    SuggestedBoosterView* view;
    IProductAndItemTypeHandler* products;
    struct SButtonListener
    {
        GenericSwitcher::ButtonViewController* button;
        unsigned long id;
    };
    std::vector<SButtonListener> buttonListeners;
};
