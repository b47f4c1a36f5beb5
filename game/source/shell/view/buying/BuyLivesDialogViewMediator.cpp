/*
 * Connects the lives dialog's buttons to their actions: buying closes it and sends the purchase,
 * asking friends goes through the shared helper, and exit just closes it. The listeners are added
 * on registration and taken off on removal, and without a dialog nothing is connected.
 */
#include "shell/view/buying/BuyLivesDialogViewMediator.h"

#include "robotlegs/ServiceLocator.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shell/service/IDerarService.h"
#include "shell/view/buying/AskFriendsForLives.h"
#include "shell/view/buying/BuyLivesDialogView.h"

namespace
{
// Sent with each purchase from this dialog; the type does not come from the view data, as it does
// for boosters.
const Vedozorari::ProductPackageType LIFE_PACKAGE = 5200;
}

BuyLivesDialogViewMediator::BuyLivesDialogViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator), derar(locator.Resolve<IDerarService>()), dialog(nullptr)
{
}

void BuyLivesDialogViewMediator::OnSetDerivedView(Robotlegs::View* view)
{
    dialog = static_cast<BuyLivesDialogView*>(view);
}

void BuyLivesDialogViewMediator::OnRegister()
{
    if (dialog == nullptr)
        return;
    buy.Listen(dialog->GetBuyButton(), [this](const Flash::Event& event) { OnBuyButtonClicked(event); });
    ask.Listen(dialog->GetAskButton(), [this](const Flash::Event& event) { OnAskButtonClicked(event); });
    exit.Listen(dialog->GetExitButton(), [this](const Flash::Event& event) { OnCloseButtonClicked(event); });
}

void BuyLivesDialogViewMediator::OnRemove()
{
    // The listeners capture this mediator, so they have to be off the buttons before it goes away.
    buy.Remove();
    ask.Remove();
    exit.Remove();
}

void BuyLivesDialogViewMediator::OnBuyButtonClicked(const Flash::Event&)
{
    if (dialog == nullptr)
        return;
    // The placement is read from the dialog after this call, so Close must leave the object alive.
    dialog->Close();
    Dispatch(BuyProductPackageEvent(BuyProductPackageEvent::TRY_BUY, LIFE_PACKAGE, dialog->GetProductPlacement()));
}

void BuyLivesDialogViewMediator::OnAskButtonClicked(const Flash::Event&)
{
    // Closing is left to the helper, which does it only once the connection checks have passed;
    // offline, the dialog stays open.
    AskFriendsForLives::Ask(*this, derar, dialog);
}

void BuyLivesDialogViewMediator::OnCloseButtonClicked(const Flash::Event&)
{
    if (dialog != nullptr)
        dialog->Close();
}
