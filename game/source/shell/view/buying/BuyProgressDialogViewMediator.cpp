/*
 * Closes the purchase outcome dialog when the player presses continue or exit; both buttons lead
 * to the same handler. The view must be set before OnRegister runs, since without it no button is
 * listened to.
 */
#include "shell/view/buying/BuyProgressDialogViewMediator.h"

#include "shell/view/buying/BuyProgressDialogView.h"

BuyProgressDialogViewMediator::BuyProgressDialogViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator), dialog(nullptr)
{
}

void BuyProgressDialogViewMediator::OnSetDerivedView(Robotlegs::View* view)
{
    // The cast is unchecked, so this mediator may only be paired with a BuyProgressDialogView.
    dialog = static_cast<BuyProgressDialogView*>(view);
}

void BuyProgressDialogViewMediator::OnRegister()
{
    if (dialog == nullptr)
        return;
    next.Listen(dialog->GetContinueButton(), [this](const Flash::Event& event) { OnContinueButtonClicked(event); });
    exit.Listen(dialog->GetExitButton(), [this](const Flash::Event& event) { OnContinueButtonClicked(event); });
}

void BuyProgressDialogViewMediator::OnRemove()
{
    next.Remove();
    exit.Remove();
}

void BuyProgressDialogViewMediator::OnContinueButtonClicked(const Flash::Event&)
{
    if (dialog != nullptr)
        dialog->Close();
}
