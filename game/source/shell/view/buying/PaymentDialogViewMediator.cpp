#include "shell/view/buying/PaymentDialogViewMediator.h"

#include "shared/event/BuyProductPackageEvent.h"
#include "shared/event/PaymentViewEvent.h"
#include "shell/service/DerarServiceProductPackageEvent.h"
#include "shell/view/buying/PaymentDialogView.h"
#include "shell/view/buying/PaymentDialogViewEvent.h"
#include "shell/view/buying/PaymentInfo.h"

PaymentDialogViewMediator::PaymentDialogViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator), dialog(nullptr), packageBought(0), buyListener(0)
{
}

void PaymentDialogViewMediator::OnSetDerivedView(Robotlegs::View* view)
{
    dialog = static_cast<PaymentDialogView*>(view);
}

void PaymentDialogViewMediator::OnRegister()
{
    if (dialog == nullptr)
        return;
    close.Listen(dialog->GetCloseButton(), [this](const Flash::Event& event) { OnCloseButtonClicked(event); });
    buyListener = dialog->AddEventListener(PaymentDialogViewEvent::BUY_BUTTON_CLICKED, [this](const Flash::Event& event)
                                           { OnPaymentEntryBuyButtonClicked(event); });
    AddContextListener(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_COMPLETE,
                       [this](const Flash::Event& event) { OnProductPackageBuyFinished(event); });
    AddContextListener(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED,
                       [this](const Flash::Event& event) { OnProductPackageBuyFinished(event); });
}

void PaymentDialogViewMediator::OnRemove()
{
    close.Remove();
    if (dialog != nullptr)
        dialog->RemoveEventListener(PaymentDialogViewEvent::BUY_BUTTON_CLICKED, buyListener);
}

void PaymentDialogViewMediator::OnPaymentEntryBuyButtonClicked(const Flash::Event& event)
{
    const auto& clicked = static_cast<const PaymentDialogViewEvent&>(event);
    if (clicked.info == nullptr)
        return;
    packageBought = clicked.info->productPackageType;
    Dispatch(BuyProductPackageEvent(BuyProductPackageEvent::TRY_BUY, packageBought, clicked.placement));
}

// A failure of the package bought here closes the shop like a success: the result dialog
// reports it. Closed on a failure, the shop also ends the purchase it was opened to afford, as
// its close button does: that purchase would otherwise wait on and go through at some later
// change of the balances, long after the player gave it up.
void PaymentDialogViewMediator::OnProductPackageBuyFinished(const Flash::Event& event)
{
    const auto* finished = dynamic_cast<const DerarServiceProductPackageEvent*>(&event);
    if (dialog == nullptr || finished == nullptr || packageBought == 0 ||
        finished->GetProductPackageType() != packageBought)
        return;
    packageBought = 0;
    dialog->Close();
    if (event.GetType() == DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED)
        Dispatch(PaymentViewEvent(PaymentViewEvent::PAYMENT_VIEW_CLOSED, 0, SP<ProductPlacement>(), 0));
}

void PaymentDialogViewMediator::OnCloseButtonClicked(const Flash::Event&)
{
    // Once: a second press during the slide-out reports nothing more.
    if (dialog == nullptr || dialog->IsClosing() || dialog->IsClosed())
        return;
    dialog->Close();
    Dispatch(PaymentViewEvent(PaymentViewEvent::PAYMENT_VIEW_CLOSED, 0, SP<ProductPlacement>(), 0));
}
