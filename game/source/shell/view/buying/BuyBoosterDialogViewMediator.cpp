/*
 * Turns the booster dialog's buy, exit and back actions into one closing of the dialog. The first
 * action sets closeHandled and later ones are ignored, so a quick second tap cannot buy twice;
 * each way out also hides the top bar.
 */
#include "shell/view/buying/BuyBoosterDialogViewMediator.h"

#include "shared/event/BuyProductPackageEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shell/view/buying/BuyBoosterDialogView.h"

BuyBoosterDialogViewMediator::BuyBoosterDialogViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator), dialog(nullptr), closeHandled(false)
{
}

void BuyBoosterDialogViewMediator::OnSetDerivedView(Robotlegs::View* view)
{
    dialog = static_cast<BuyBoosterDialogView*>(view);
}

void BuyBoosterDialogViewMediator::OnRegister()
{
    if (dialog == nullptr)
        return;
    buy.Listen(dialog->GetBuyButton(), [this](const Flash::Event& event) { OnBuyButtonClicked(event); });
    exit.Listen(dialog->GetExitButton(), [this](const Flash::Event& event) { OnCloseButtonClicked(event); });
}

void BuyBoosterDialogViewMediator::OnRemove()
{
    buy.Remove();
    exit.Remove();
}

void BuyBoosterDialogViewMediator::OnBuyButtonClicked(const Flash::Event&)
{
    if (dialog == nullptr || closeHandled)
        return;
    // Set before Close and Dispatch, so a handler that leads back here during either of them finds
    // the action already taken.
    closeHandled = true;
    dialog->Close();
    // The dialog is still read after Close, which therefore must not destroy it at once.
    Dispatch(BuyProductPackageEvent(BuyProductPackageEvent::TRY_BUY, dialog->GetProductPackageType(),
                                    dialog->GetProductPlacement()));
    Dispatch(TopBarEvent(TopBarEvent::HIDE_TOP_BAR));
}

void BuyBoosterDialogViewMediator::OnCloseButtonClicked(const Flash::Event&)
{
    if (dialog == nullptr || closeHandled)
        return;
    closeHandled = true;
    dialog->Close();
    Dispatch(TopBarEvent(TopBarEvent::HIDE_TOP_BAR));
}

// Only the dialog the layer has just closed answers: one queued behind it is still open.
void BuyBoosterDialogViewMediator::OnBackButtonPressed(const Flash::Event& event)
{
    // The dialog is already closing here; going through the close handler is what hides the top
    // bar. After a purchase closeHandled stops it.
    if (dialog != nullptr && (dialog->IsClosing() || dialog->IsClosed()))
        OnCloseButtonClicked(event);
}
