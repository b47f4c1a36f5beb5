#pragma once
// The currency shop's mediator: a buy press asks for the purchase and keeps the shop open until
// the outcome of the last package bought from it arrives; close tells the shell the shop is gone.

#include "robotlegs/Mediator.h"
#include "shell/view/buying/ButtonListener.h"
#include "vedozorari-common/items/ProductPackageType.h"

class PaymentDialogView;

class PaymentDialogViewMediator : public Robotlegs::Mediator
{
public:
    explicit PaymentDialogViewMediator(Robotlegs::ServiceLocator& locator);

    void OnRegister() override;
    void OnRemove() override;
    void OnSetDerivedView(Robotlegs::View* view) override;

    void OnPaymentEntryBuyButtonClicked(const Flash::Event& event);
    void OnProductPackageBuyFinished(const Flash::Event& event);
    void OnCloseButtonClicked(const Flash::Event& event);

    // 0 when no purchase from this shop is under way.
    Vedozorari::ProductPackageType GetPackageBought() const { return packageBought; }

private:
    PaymentDialogView* dialog;
    Vedozorari::ProductPackageType packageBought;
    ButtonListener close;
    unsigned long buyListener;
};
