/*
 * Runs the no-lives dialog: it turns button clicks into purchase, friend request and connection
 * events, and reacts to the result of the life purchase. While a purchase started here is pending,
 * the product model is told not to show the outcome, because this dialog reports success by
 * closing and starting the level. That flag must be handed back on success, on failure or when the
 * dialog is removed. A second flag, closeHandled, lets just one of the closing paths close the
 * dialog and announce it.
 */
#include "shell/view/buying/NoLivesDialogViewMediator.h"

#include "robotlegs/ServiceLocator.h"
#include "shared/event/BottomBarEvent.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shared/event/ConnectionViewEvent.h"
#include "shared/event/LevelSelectedEvent.h"
#include "shared/model/ProductPlacement.h"
#include "shell/event/AdEvent.h"
#include "shell/event/MultiFriendSelectorViewEvent.h"
#include "shell/event/NoLivesDialogClosedEvent.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/ILifeModel.h"
#include "shell/model/Level.h"
#include "shell/model/ProductModel.h"
#include "shell/service/DerarServiceProductPackageEvent.h"
#include "shell/service/IDerarService.h"
#include "shell/view/buying/AskFriendsForLives.h"
#include "shell/view/buying/NoLivesDialogView.h"
#include "switcher/model/GrellGameModeEnum.h"

NoLivesDialogViewMediator::NoLivesDialogViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator)
    , derar(locator.Resolve<IDerarService>())
    , levels(locator.Resolve<ILevelsModel>())
    , lives(locator.Resolve<ILifeModel>())
    , products(locator.Resolve<ProductModel>())
    , dialog(nullptr)
    , removed(false)
    , holdsOutcomeFlag(false)
    , closeHandled(false)
{
}

void NoLivesDialogViewMediator::OnSetDerivedView(Robotlegs::View* view)
{
    // The cast is unchecked, so the view handed in must be a NoLivesDialogView.
    dialog = static_cast<NoLivesDialogView*>(view);
}

void NoLivesDialogViewMediator::OnRegister()
{
    if (dialog != nullptr)
    {
        // The handlers capture this mediator, so OnRemove has to take them off the buttons again.
        exit.Listen(dialog->GetExitButton(), [this](const Flash::Event& event) { OnCloseButtonClicked(event); });
        buy.Listen(dialog->GetBuyButton(), [this](const Flash::Event& event) { OnBuyButtonClicked(event); });
        ask.Listen(dialog->GetAskButton(), [this](const Flash::Event& event) { OnAskButtonClicked(event); });
        offline.Listen(dialog->GetBuyOfflineButton(),
                       [this](const Flash::Event& event) { OnNoPriceContinueButtonClicked(event); });
    }
    AddContextListener(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_COMPLETE,
                       [this](const Flash::Event& event) { OnProductPackageBuyComplete(event); });
    AddContextListener(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED,
                       [this](const Flash::Event& event) { OnProductPackageBuyFailed(event); });
    AddContextListener(MultiFriendSelectorViewEvent::SENT,
                       [this](const Flash::Event& event) { OnMultiFriendSelectorSent(event); });
    // Asks for the ad availability to be refreshed, after the listeners are in place.
    Dispatch(AdEvent(AdEvent::UPDATE_AD_AVAILABILITY));
}

// A purchase still under way when the dialog goes reports its outcome through the root view
// again: the flag the buy button took is given back.
void NoLivesDialogViewMediator::OnRemove()
{
    // Removal may be requested more than once; only the first call cleans up and gives the flag
    // back.
    if (removed)
        return;
    removed = true;
    exit.Remove();
    buy.Remove();
    ask.Remove();
    offline.Remove();
    // Given back only if this dialog still holds it. After a completed or failed purchase it has
    // been restored already, and the model is left alone.
    if (holdsOutcomeFlag && products != nullptr)
        products->SetShowPurchaseOutcome(true);
    holdsOutcomeFlag = false;
}

void NoLivesDialogViewMediator::CloseDialog()
{
    if (dialog == nullptr || closeHandled)
        return;
    // Set before closing and dispatching, so that a handler of these events that leads back here
    // finds the close already done.
    closeHandled = true;
    dialog->Close();
    Dispatch(NoLivesDialogClosedEvent(NoLivesDialogClosedEvent::CLOSED_BY_CLICKING_BUTTON));
    Dispatch(BottomBarEvent(BottomBarEvent::SHOW_BOTTOM_BAR));
}

void NoLivesDialogViewMediator::OnCloseButtonClicked(const Flash::Event&) { CloseDialog(); }

void NoLivesDialogViewMediator::OnBackButtonPressed(const Flash::Event&)
{
    // Does not start a close of its own: a back press counts only when the dialog is already
    // closing or closed, and CloseDialog then sends the closed and bottom bar events that a button
    // would have sent.
    if (dialog != nullptr && (dialog->IsClosing() || dialog->IsClosed()))
        CloseDialog();
}

void NoLivesDialogViewMediator::OnBuyButtonClicked(const Flash::Event&)
{
    // Once a close has been handled, a late click during the slide-out must not start a purchase.
    if (dialog == nullptr || closeHandled)
        return;
    // This dialog reports a successful purchase itself, by closing and playing on.
    if (products != nullptr)
        products->SetShowPurchaseOutcome(false);
    // Remembers that the model's flag was changed from here, which is what OnRemove and the
    // failure handler check before restoring it.
    holdsOutcomeFlag = true;
    // The placement names the last played level, or 0 without a levels model. It is separate from
    // the dialog's own level id, which OnProductPackageBuyComplete uses to go on playing.
    const int levelId = levels != nullptr ? static_cast<int>(levels->GetLastPlayedLevelId()) : 0;
    Dispatch(BuyProductPackageEvent(BuyProductPackageEvent::TRY_BUY, LIFE_PACKAGE,
                                    SP<ProductPlacement>(new ProductPlacement(ProductPlacement::PRE, levelId))));
}

void NoLivesDialogViewMediator::OnAskButtonClicked(const Flash::Event&)
{
    // The dialog stays open meanwhile; OnMultiFriendSelectorSent closes it once the requests have
    // been sent.
    AskFriendsForLives::Ask(*this, derar, nullptr);
}

void NoLivesDialogViewMediator::OnNoPriceContinueButtonClicked(const Flash::Event&)
{
    Dispatch(ConnectionViewEvent(ConnectionViewEvent::NO_NETWORK));
}

void NoLivesDialogViewMediator::OnProductPackageBuyComplete(const Flash::Event& event)
{
    const auto* finished = dynamic_cast<const DerarServiceProductPackageEvent*>(&event);
    // The event is context-wide, so purchases of other packages arrive here too and are ignored.
    if (finished == nullptr || finished->GetProductPackageType() != LIFE_PACKAGE)
        return;
    // The outcome flag is restored before the checks below, so it comes back even if the dialog
    // has already been closed or no lives have arrived.
    if (products != nullptr)
        products->SetShowPurchaseOutcome(true);
    holdsOutcomeFlag = false;
    // With lives still at 0 the dialog stays open, since the level could not be played.
    if (dialog == nullptr || closeHandled || lives == nullptr || lives->GetLives() == 0)
        return;
    closeHandled = true;
    // At once, without the slide-out: the level takes over the screen.
    dialog->ModalView::Close();
    // A boss level ends here: the dialog closes but no level is selected. An unknown level passes
    // this check, so its id is still sent.
    const SP<Level> level = levels != nullptr ? levels->GetLevelById(dialog->GetLevelId()) : SP<Level>();
    if (level && level->GetGameMode() == &GrellGameModeEnum::GRELL_BOSS)
        return;
    Dispatch(LevelSelectedEvent(dialog->GetLevelId()));
}

// The dialog stays open; the result dialog reports the failure, and later purchases show
// their outcome again.
void NoLivesDialogViewMediator::OnProductPackageBuyFailed(const Flash::Event& event)
{
    const auto* finished = dynamic_cast<const DerarServiceProductPackageEvent*>(&event);
    if (finished == nullptr || finished->GetProductPackageType() != LIFE_PACKAGE)
        return;
    // Only a flag taken by this dialog's buy button is given back. closeHandled stays unset, so
    // the player can try again or leave.
    if (holdsOutcomeFlag && products != nullptr)
        products->SetShowPurchaseOutcome(true);
    holdsOutcomeFlag = false;
}

void NoLivesDialogViewMediator::OnMultiFriendSelectorSent(const Flash::Event&)
{
    if (dialog == nullptr || closeHandled)
        return;
    // Marked as handled so that the exit button or a later purchase result cannot close the dialog
    // again and report a second reason.
    closeHandled = true;
    dialog->Close();
    Dispatch(NoLivesDialogClosedEvent(NoLivesDialogClosedEvent::CLOSED_BY_SENDING_LIFE_REQUEST));
}
