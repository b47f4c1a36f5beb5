#pragma once
// The booster offer's mediator: buy asks for the purchase and closes the offer; exit and back
// close it; the top bar goes with it each time.

#include "robotlegs/Mediator.h"
#include "shell/view/buying/ButtonListener.h"

class BuyBoosterDialogView;

class BuyBoosterDialogViewMediator : public Robotlegs::Mediator
{
public:
    explicit BuyBoosterDialogViewMediator(Robotlegs::ServiceLocator& locator);

    void OnRegister() override;
    void OnRemove() override;
    // The layer has closed the dialog for this press; the top bar goes with it.
    void OnBackButtonPressed(const Flash::Event& event) override;
    void OnSetDerivedView(Robotlegs::View* view) override;

    void OnBuyButtonClicked(const Flash::Event& event);
    void OnCloseButtonClicked(const Flash::Event& event);

private:
    BuyBoosterDialogView* dialog;
    ButtonListener buy;
    ButtonListener exit;
    bool closeHandled;
};
