#pragma once
// The lives offer's mediator: buy asks for the life package and closes the offer; ask turns to
// friends when the network allows; exit closes it.

#include "robotlegs/Mediator.h"
#include "shell/view/buying/ButtonListener.h"

class BuyLivesDialogView;
class IDerarService;

class BuyLivesDialogViewMediator : public Robotlegs::Mediator
{
public:
    explicit BuyLivesDialogViewMediator(Robotlegs::ServiceLocator& locator);

    void OnRegister() override;
    void OnRemove() override;
    void OnSetDerivedView(Robotlegs::View* view) override;

    void OnBuyButtonClicked(const Flash::Event& event);
    void OnAskButtonClicked(const Flash::Event& event);
    void OnCloseButtonClicked(const Flash::Event& event);

private:
    IDerarService* derar;
    BuyLivesDialogView* dialog;
    ButtonListener buy;
    ButtonListener ask;
    ButtonListener exit;
};
