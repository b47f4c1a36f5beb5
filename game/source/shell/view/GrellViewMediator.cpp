/*
 * Turns events of the application context into dialogs of a GrellView. A typical handler casts the
 * event to the class it expects, gathers prices, balances, lives or helpers from the resolved
 * models and IDerarService, fills a data struct and hands it to the view. Some handlers send
 * events of their own, for the top bar, a lost connection or a shop that could not open. Shop
 * offers pass through helpers that price the packages and start the list at the first one covering
 * an awaited purchase. Money amounts are in cents while balances are in whole units, so the two
 * are converted before they meet.
 */
#include "shell/view/GrellViewMediator.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/base/CLog.h"
#include "core/platform/CReachability.h"
#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "robotlegs/ContextEvent.h"
#include "robotlegs/MediatedViewUtil.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/BottomBarEvent.h"
#include "shared/event/ConnectionViewEvent.h"
#include "shared/event/PaymentViewEvent.h"
#include "shared/event/ShowMessagesViewEvent.h"
#include "shared/event/ShowMultiFriendSelectorEvent.h"
#include "shared/event/ShowSettingsViewEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shared/event/TutorialEvent.h"
#include "shared/event/TutorialHookEvent.h"
#include "shared/model/ProductPlacement.h"
#include "shell/controller/BuyProductPackageCommand.h"
#include "shell/event/NotEnoughLivesEvent.h"
#include "shell/event/SetModuleEvent.h"
#include "shell/event/StartMainMenuEvent.h"
#include "shell/event/WaitForServerResponseEvent.h"
#include "shell/model/BoosterDescription.h"
#include "shell/model/BoosterDescriptionsModel.h"
#include "shell/model/BoosterIdToNameMapping.h"
#include "shell/model/BossPowerUpProductMappingModel.h"
#include "shell/model/Collaboration.h"
#include "shell/model/CurrencyModel.h"
#include "shell/model/ICollaborationModel.h"
#include "shell/model/ILifeModel.h"
#include "shell/model/ProductModel.h"
#include "shell/model/Tutorial/LessonPanel.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"
#include "shell/service/DerarServiceCollaborationEvent.h"
#include "shell/service/DerarServiceProductPackageEvent.h"
#include "shell/service/IDerarService.h"
#include "shell/view/GrellView.h"
#include "shell/view/buying/BuyDialogViewData.h"
#include "shell/view/buying/PaymentInfo.h"
#include "shell/view/collaboration/CollaborationEntryViewController.h"
#include "shell/view/collaboration/CollaborationHelpDialogView.h"
#include "shell/view/friends/IMultiFriendSelectorSettings.h"
#include "shell/view/friends/MultiFriendSelectorView.h"
#include "store/GrellCurrencyUtil.h"
#include "vedozorari-common/money/Money.h"
#include "vedozorari/socialuser/CAppSocialUser.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace
{
// Whole units of a game-currency amount, as the low 32 bits of the cents.
unsigned int WholeUnits(long long cents) { return static_cast<uint32_t>(cents) / 100u; }
} // namespace

// The view is null until OnSetDerivedView delivers it. The resolved services are kept as plain
// pointers that may be null, which is why the handlers test them before use. The locator itself is
// kept for a lookup made per purchase and for the dialogs that are built here.
GrellViewMediator::GrellViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator, false)
    , view(nullptr)
    , locator(locator)
    , collaborations(locator.Resolve<ICollaborationModel>())
    , boosterDescriptions(locator.Resolve<BoosterDescriptionsModel>())
    , derar(locator.Resolve<IDerarService>())
    , assets(locator.Resolve<IAssetManager>())
    , lives(locator.Resolve<ILifeModel>())
    , currencies(locator.Resolve<CurrencyModel>())
    , boosterNames(locator.Resolve<BoosterIdToNameMapping>())
    , coreSystems(locator.Resolve<ICoreSystems>())
    , products(locator.Resolve<ProductModel>())
    , tutorialOverlayShown(false)
    , socialNetworkConnected(false)
{
}

// The cast is unchecked, so this mediator must be paired with a GrellView and with no other kind
// of view.
void GrellViewMediator::OnSetDerivedView(Robotlegs::View* newView) { view = static_cast<GrellView*>(newView); }

// In this order: listeners of one event run in the order they were added.
void GrellViewMediator::OnRegister()
{
    using Flash::Event;
    AddContextListener(Robotlegs::ContextEvent::STARTUP_COMPLETE, [this](const Event& e) { OnStartupComplete(e); });
    AddContextListener(SetModuleEvent::SET_MODULE, [this](const Event& e) { OnSetModule(e); });
    AddContextListener(WaitForServerResponseEvent::START_WAIT,
                       [this](const Event& e) { OnStartWaitForServerResponse(e); });
    AddContextListener(ShowSettingsViewEvent::SHOW_SETTINGS_VIEW, [this](const Event& e) { OnShowSettingsView(e); });
    AddContextListener(ShowMessagesViewEvent::SHOW_MESSAGES_VIEW, [this](const Event& e) { OnShowMessagesView(e); });
    AddContextListener(ShowMultiFriendSelectorEvent::COLLABORATION,
                       [this](const Event& e) { OnShowMultiFriendsSelectorCollaborationEvent(e); });
    AddContextListener(ShowMultiFriendSelectorEvent::SELECT_INVITE,
                       [this](const Event& e) { OnShowMultiFriendSelectorInviteFriendsDialog(e); });
    // Both shop events share one handler, which tells the soft from the hard currency by the
    // event's type.
    AddContextListener(PaymentViewEvent::SHOW_PAYMENT_VIEW_HARD_CURRENCY,
                       [this](const Event& e) { OnShowPaymentView(e); });
    AddContextListener(PaymentViewEvent::SHOW_PAYMENT_VIEW_SOFT_CURRENCY,
                       [this](const Event& e) { OnShowPaymentView(e); });
    // Complete and failed purchases end in the same progress dialog, but a completed one may be
    // passed over in silence.
    AddContextListener(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_COMPLETE,
                       [this](const Event& e) { OnProductPackageBuyComplete(e); });
    AddContextListener(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED,
                       [this](const Event& e) { OnProductPackageBuyFailed(e); });
    AddContextListener(PaymentViewEvent::SHOW_BUY_LIVES_VIEW, [this](const Event& e) { OnShowBuyLivesView(e); });
    AddContextListener(PaymentViewEvent::SHOW_BUY_BOOSTER_VIEW, [this](const Event& e) { OnShowBuyBoosterView(e); });
    AddContextListener(DerarServiceCollaborationEvent::COLLABORATION_UPDATED,
                       [this](const Event& e) { OnCollaborationUpdated(e); });
    AddContextListener(ShowMultiFriendSelectorEvent::ASK_LIVES,
                       [this](const Event& e) { OnShowMultiFriendSelectorAskFriendsDialog(e); });
    AddContextListener(NotEnoughLivesEvent::NOT_ENOUGH_LIVES, [this](const Event& e) { OnNotEnoughLives(e); });
    AddContextListener(TutorialEvent::SHOW_TUTORIAL_OVERLAY, [this](const Event& e) { OnShowTutorialOverlay(e); });
    AddContextListener(TutorialEvent::HIDE_TUTORIAL_OVERLAY, [this](const Event& e) { OnHideTutorialOverlay(e); });
    AddContextListener(ConnectionViewEvent::NO_NETWORK, [this](const Event& e) { OnShowNoNetworkView(e); });
    AddContextListener(ConnectionViewEvent::NO_STORE_CONNECTION,
                       [this](const Event& e) { OnShowNoStoreConnectionView(e); });
    AddContextListener(ConnectionStateChangedEvent::CHANGED, [this](const Event& e) { OnConnectionStateChanged(e); });
}

void GrellViewMediator::OnRemove() {}

void GrellViewMediator::OnStartupComplete(const Flash::Event&) {}

void GrellViewMediator::OnShowSettingsView(const Flash::Event&)
{
    if (view == nullptr)
        return;
    // The lambda is handed to the view and captures this, so the mediator must still exist
    // whenever the view calls it. Both bars are told to hide before the main menu is started.
    view->ShowSettingsDialog(
        [this]()
        {
            Dispatch(TopBarEvent(TopBarEvent::HIDE_TOP_BAR));
            Dispatch(BottomBarEvent(BottomBarEvent::HIDE_BOTTOM_BAR));
            Dispatch(StartMainMenuEvent(StartMainMenuEvent::START_MAINMENU));
        });
}

void GrellViewMediator::OnShowNoNetworkView(const Flash::Event&)
{
    if (view != nullptr)
        view->ShowNoNetworkDialog();
}

void GrellViewMediator::OnShowNoStoreConnectionView(const Flash::Event&)
{
    if (view != nullptr)
        view->ShowNoStoreConnectionDialog();
}

void GrellViewMediator::OnShowMessagesView(const Flash::Event&)
{
    // A lesson's veil owns the screen; the centre would open under it.
    if (view != nullptr && !IsTutorialOverlayShown())
        view->ShowMessageDialog();
}

void GrellViewMediator::OnSetModule(const Flash::Event& event)
{
    // For an event of another class dynamic_cast gives null and the event is dropped. The handlers
    // that read event data rely on the same check.
    const auto* set = dynamic_cast<const SetModuleEvent*>(&event);
    if (view != nullptr && set != nullptr)
        view->SetModule(set->GetModule());
}

void GrellViewMediator::OnStartWaitForServerResponse(const Flash::Event& event)
{
    const auto* wait = dynamic_cast<const WaitForServerResponseEvent*>(&event);
    // Any nonzero value in the event counts as true.
    if (view != nullptr && wait != nullptr)
        view->AddWaitingForServerResponseScreen(wait->value != 0);
}

// True needs both a reachable internet and a connected service. A true result also proves that
// derar is not null, and OnShowPaymentView and OnShowBuyLivesView depend on that when they use
// derar without a test of their own.
bool GrellViewMediator::IsOnline() const
{
    return Network::CReachability::IsInternetReachable() && derar != nullptr && derar->IsConnectedToServer();
}

// A shop that cannot open ends the purchase it was to afford, as closing it would: that purchase
// would otherwise go through at some later change of the balances, and the dialog that asked
// for it would wait for an outcome that never comes.
void GrellViewMediator::OnShowPaymentView(const Flash::Event& event)
{
    if (!IsOnline())
    {
        // The reason goes out before the closing event. This mediator listens for NO_NETWORK
        // itself and answers it with the no-network dialog.
        Dispatch(ConnectionViewEvent(ConnectionViewEvent::NO_NETWORK));
        Dispatch(PaymentViewEvent(PaymentViewEvent::PAYMENT_VIEW_CLOSED, 0, SP<ProductPlacement>(), 0));
        return;
    }
    const auto* show = dynamic_cast<const PaymentViewEvent*>(&event);
    if (products == nullptr || show == nullptr)
        return;
    CVector<SP<PaymentInfo>> offers;
    CStringId currency;
    // Soft currency packages are listed without asking the store. Any other event type falls to
    // the hard currency branch, so a third shop event registered for this handler would open the
    // hard currency shop.
    if (show->GetType() == PaymentViewEvent::SHOW_PAYMENT_VIEW_SOFT_CURRENCY)
    {
        CreatePaymentInfos(products->GetSoftCurrencyProductPackages(), offers);
        currency = GrellCurrencyUtil::SOFT_CURRENCY_ID;
    }
    else
    {
        // Hard currency offers can carry the store's own price text, so the shop stays shut until
        // the store's products are ready. The derar pointer needs no test here because IsOnline
        // has passed.
        if (!derar->AreStoreProductsReady())
        {
            Dispatch(ConnectionViewEvent(ConnectionViewEvent::NO_STORE_CONNECTION));
            Dispatch(PaymentViewEvent(PaymentViewEvent::PAYMENT_VIEW_CLOSED, 0, SP<ProductPlacement>(), 0));
            return;
        }
        CreatePaymentInfos(products->GetHardCurrencyProductPackages(), offers);
        currency = GrellCurrencyUtil::HARD_CURRENCY_ID;
    }
    if (view != nullptr)
        view->ShowPaymentDialog(currency, offers, show->productPlacement);
}

// Appends offers to out in the order of the packages. With no awaited purchase, each package that
// has a price is listed. With one, packages ahead of the first that covers it are left out, that
// one is marked youNeed and the later ones follow unmarked. Say 50000 cents are required and the
// balance is 100 units, or 10000 cents: of packages delivering 20000, 40000 and 100000, the first
// reaches 30000 and is skipped, the second reaches exactly 50000 and is marked, and the third is
// listed plainly.
void GrellViewMediator::CreatePaymentInfos(const CVector<Vedozorari::ProductPackageType>& packages,
                                           CVector<SP<PaymentInfo>>& out) const
{
    if (packages.GetSize() == 0)
        return;
    // An upper bound, since packages may be skipped below. Entries already in out are counted in
    // because the offers are added behind them.
    out.Reserve(out.GetSize() + packages.GetSize());
    // Fetched once for the whole list. Null means that no purchase is waiting for money, and then
    // nothing is filtered or marked.
    const SP<Vedozorari::Money> required = GetRequiredPrice();
    bool covered = false;
    for (int i = 0; i < packages.GetSize(); ++i)
    {
        const Vedozorari::ProductPackageType package = packages[i];
        SP<PaymentInfo> offer = CreatePaymentInfoForProductPackage(package);
        // Once a covering package has been found this block is skipped, so at most one offer
        // carries the youNeed mark and the dearer or cheaper ones behind it are not compared.
        if (!covered && required)
        {
            const SP<Vedozorari::Money> delivered =
                derar != nullptr ? derar->GetMoneyDeliverDataForPackage(package) : SP<Vedozorari::Money>();
            if (!IsDeliveredPriceEnoughForRequiredPrice(delivered, required))
                continue;
            if (offer)
                offer->youNeed = true;
            covered = true;
        }
        if (!offer)
            continue;
        // Goes by position and not by a comparison of prices: of four packages it is the one at
        // index 3. The product model's order therefore decides which offer is flagged, and if that
        // last package yields no offer, none is.
        offer->bestValue = i == packages.GetSize() - 1;
        out.PushBack(offer);
    }
}

// Returns null when there is no service or the package has no price, and CreatePaymentInfos leaves
// such a package out. What the package delivers is optional: without it the offer still stands,
// with its delivered field as constructed.
SP<PaymentInfo> GrellViewMediator::CreatePaymentInfoForProductPackage(Vedozorari::ProductPackageType package) const
{
    if (derar == nullptr)
        return SP<PaymentInfo>();
    const SP<Vedozorari::Money> price = derar->GetPriceToUseForPackage(package);
    if (!price)
        return SP<PaymentInfo>();
    const SP<Vedozorari::Money> delivered = derar->GetMoneyDeliverDataForPackage(package);
    SP<PaymentInfo> offer(new PaymentInfo());
    offer->productPackageType = package;
    offer->offerKind = CStringId::FromValue(PaymentInfo::OFFER_KIND);
    offer->priceCurrency = CStringId(price->GetCurrency());
    // The price object is needed for store packages too, as it supplies the currency code above.
    // Their visible text comes from the store, while the others get theirs from CreatePriceString.
    if (BuyProductPackageCommand::IsStorePackage(package))
    {
        // The store's own text, copied as it stands; nothing when the store lists no price.
        if (const char* storePrice = derar->GetPriceToUseForStorePackage(package))
            offer->priceText = CString(storePrice);
    }
    else
    {
        CreatePriceString(price, offer->priceText);
    }
    offer->discountPercent = derar->GetDiscountPercentForPackage(package);
    offer->oldPriceText = CString("");
    // Builds a new Money from the cents and the currency code, so the offer holds its own value
    // and not the shared pointer.
    if (delivered)
        offer->delivered = Vedozorari::Money(delivered->GetCents(), delivered->GetCurrency());
    return offer;
}

// The price of the package that is to be bought as soon as the balance allows. Package ids of zero
// or below mean that none is waiting, and the result is then null, as it is without a product
// model or service.
SP<Vedozorari::Money> GrellViewMediator::GetRequiredPrice() const
{
    if (products == nullptr || derar == nullptr)
        return SP<Vedozorari::Money>();
    const Vedozorari::ProductPackageType required = products->GetProductPackageIdToBuyWhenAffordable();
    return required > 0 ? derar->GetPriceToUseForPackage(required) : SP<Vedozorari::Money>();
}

// Asks whether the present balance plus the delivered money reaches the required price. With a
// balance of 30 units, 2000 cents delivered and 5000 required, 3000 + 2000 equals 5000 and the
// answer is yes, since an exact match is enough.
bool GrellViewMediator::IsDeliveredPriceEnoughForRequiredPrice(const SP<Vedozorari::Money>& delivered,
                                                               const SP<Vedozorari::Money>& required) const
{
    // The null tests must come first because the rest reads through both pointers. Amounts in
    // different currencies cannot be added, so unequal codes fail. An empty code fails as well,
    // even if both are empty.
    if (!delivered || !required || delivered->GetCurrency()[0] == '\0' ||
        std::strcmp(delivered->GetCurrency(), required->GetCurrency()) != 0)
        return false;
    // Stays 0 for a currency that is neither hard nor soft, as no balance is kept for it here.
    // Balances are whole units and are widened to 64 bits before the multiplication by 100, so a
    // large balance does not overflow a 32-bit int.
    int64_t balance = 0;
    if (currencies != nullptr && GrellCurrencyUtil::IsHardCurrency(required->GetCurrency()))
        balance = static_cast<int64_t>(currencies->GetHardCurrencyBalance()) * 100;
    else if (currencies != nullptr && GrellCurrencyUtil::IsSoftCurrency(required->GetCurrency()))
        balance = static_cast<int64_t>(currencies->GetSoftCurrencyBalance()) * 100;
    return delivered->GetCents() + balance >= required->GetCents();
}

// The symbol and the code are data: they go in as arguments, never as the format.
void GrellViewMediator::CreatePriceString(const SP<Vedozorari::Money>& money, CString& out) const
{
    // Without money the caller's string is left as it was, not emptied.
    if (!money)
        return;
    // snprintf is given this size in each branch, so a long symbol is cut short and the text still
    // ends in a terminator.
    char text[PRICE_TEXT_BUFFER_SIZE];
    const char* code = money->GetCurrency();
    // Game currencies show whole units without a symbol: 1250 cents become 12. Other currencies
    // show two decimals behind a prefix, so the same 1250 becomes 12.50.
    if (GrellCurrencyUtil::IsHardCurrency(code) || GrellCurrencyUtil::IsSoftCurrency(code))
    {
        std::snprintf(text, sizeof(text), "%u", WholeUnits(money->GetCents()));
    }
    else
    {
        const float value = static_cast<float>(money->GetCents()) / 100.0f;
        const CString* symbol = currencies != nullptr ? currencies->GetCurrencySymbol(CStringId(code)) : nullptr;
        // The prefix is the known symbol if there is one, else the currency code, else nothing.
        // The symbol's own character pointer is tested too, because a null passed for %s is
        // undefined.
        if (symbol != nullptr && symbol->Get() != nullptr)
            std::snprintf(text, sizeof(text), "%s%.2f", symbol->Get(), value);
        else if (code[0] != '\0')
            std::snprintf(text, sizeof(text), "%s%.2f", code, value);
        else
            std::snprintf(text, sizeof(text), "%.2f", value);
    }
    out = CString(text);
}

// A purchase that was delivered stays silent when the product model does not ask for its outcome
// to be shown.
void GrellViewMediator::OnProductPackageBuyComplete(const Flash::Event& event)
{
    const auto* finished = dynamic_cast<const DerarServiceProductPackageEvent*>(&event);
    // A booster that never arrived is told whether or not the buyer wanted the outcome shown.
    if (finished != nullptr && products != nullptr && (products->GetShowPurchaseOutcome() || !finished->IsDelivered()))
        ShowBuyProgressDialog(*finished, true);
}

void GrellViewMediator::OnProductPackageBuyFailed(const Flash::Event& event)
{
    // Unlike a completed purchase, a failure is passed on without asking GetShowPurchaseOutcome.
    if (const auto* failed = dynamic_cast<const DerarServiceProductPackageEvent*>(&event))
        ShowBuyProgressDialog(*failed, false);
}

// Common end of both purchase handlers. Packages that the mapping model knows as boss power-ups
// get no dialog here, whether they succeeded or failed. If that model is missing, no package is
// exempt.
void GrellViewMediator::ShowBuyProgressDialog(const DerarServiceProductPackageEvent& event, bool success)
{
    const Vedozorari::ProductPackageType package = event.GetProductPackageType();
    const BossPowerUpProductMappingModel* boss = locator.Resolve<BossPowerUpProductMappingModel>();
    if (boss != nullptr && boss->IsProductPackageTypeABossPowerUp(package))
        return;
    BuyProgressDialogViewData data;
    data.success = success;
    // Undelivered can be set only on a success and checking only on a failure, so the two are
    // never true together. An undelivered purchase still has success set, so the view must look at
    // both flags.
    data.undelivered = success && !event.IsDelivered();
    data.checking = !success && event.IsChecking();
    data.productPackageType = package;
    if (derar != nullptr)
    {
        // Store packages deliver money, so the amount is that money in whole units: 50000 cents
        // show as 500. Other packages deliver items, and the amount is the count of the first item
        // type alone.
        if (BuyProductPackageCommand::IsStorePackage(package))
        {
            const SP<Vedozorari::Money> delivered = derar->GetMoneyDeliverDataForPackage(package);
            data.amount = delivered ? WholeUnits(delivered->GetCents()) : 0;
        }
        else
        {
            // A package without items shows an amount of 0.
            const CVector<Vedozorari::ItemType> items = derar->GetItemTypeIdsInProductPackage(package);
            if (items.GetSize() > 0)
                data.amount = static_cast<unsigned int>(derar->GetAmountOfItemTypeInProductPackage(items[0], package));
        }
    }
    if (view != nullptr)
        view->ShowBuyProgressDialog(data);
}

void GrellViewMediator::OnShowBuyLivesView(const Flash::Event& event)
{
    const auto* show = dynamic_cast<const PaymentViewEvent*>(&event);
    if (show == nullptr)
        return;
    // Being offline stops the offer before any data is read, and the top bar event at the end is
    // not sent either.
    if (!IsOnline())
    {
        Dispatch(ConnectionViewEvent(ConnectionViewEvent::NO_NETWORK));
        return;
    }
    BuyLivesDialogViewData data;
    const SP<Vedozorari::Money> price = derar->GetPriceToUseForPackage(LIFE_PACKAGE);
    if (price)
    {
        data.cost = price->GetCents() / 100;
        data.currency = CStringId(price->GetCurrency());
    }
    else
    {
        // A cost of -1 with an empty currency tells the dialog that no price is known. Zero would
        // read as a price of nothing.
        data.cost = -1;
        data.currency = CStringId("");
    }
    if (lives != nullptr)
    {
        // The number of lives still missing up to the maximum. With 3 of 5 it is 2. The comparison
        // comes before the subtraction so that a player at or above the maximum gets 0 and not a
        // result below zero.
        data.lives = lives->GetMaxLives() > lives->GetLives() ? lives->GetMaxLives() - lives->GetLives() : 0;
        data.held = lives->GetLives();
    }
    if (view != nullptr)
        view->ShowBuyLivesDialog(data, show->productPlacement);
    Dispatch(TopBarEvent(TopBarEvent::SHOW_TOP_BAR));
}

// Three things must be in place, in this order: the right event class, a booster description for
// the package and a price. Without a description the offer is logged and dropped, and without a
// price it is reported as a missing network.
void GrellViewMediator::OnShowBuyBoosterView(const Flash::Event& event)
{
    const auto* show = dynamic_cast<const PaymentViewEvent*>(&event);
    if (show == nullptr)
        return;
    const Vedozorari::ProductPackageType package = show->productPackageType;
    const SP<BoosterDescription> description = boosterDescriptions != nullptr
                                                   ? boosterDescriptions->GetDescriptionByProductPackageId(package)
                                                   : SP<BoosterDescription>();
    if (!description)
    {
        // Nothing to name or show: the offer is refused rather than shown blank.
        CLog::Error("GrellViewMediator: no booster is sold in package %d", package);
        return;
    }
    const SP<Vedozorari::Money> price =
        derar != nullptr ? derar->GetPriceToUseForPackage(package) : SP<Vedozorari::Money>();
    // A missing service ends here as well, since it leaves the price null. Past this point derar
    // can be used without another test.
    if (!price)
    {
        Dispatch(ConnectionViewEvent(ConnectionViewEvent::NO_NETWORK));
        return;
    }
    BuyBoosterDialogViewData data;
    data.productPackageType = package;
    data.boosterId = description->GetId();
    // As in ShowBuyProgressDialog, the first item type stands for the whole package. An empty
    // package keeps the amount that the data struct starts with.
    const CVector<Vedozorari::ItemType> items = derar->GetItemTypeIdsInProductPackage(package);
    if (items.GetSize() > 0)
        data.amount = static_cast<unsigned int>(derar->GetAmountOfItemTypeInProductPackage(items[0], package));
    if (boosterNames != nullptr)
        boosterNames->GetPrefixedName(data.boosterId, data.iconName);
    // Integer division drops the remaining cents: 990 becomes 9.
    data.cost = price->GetCents() / 100;
    data.currency = CStringId(price->GetCurrency());
    if (view != nullptr)
        view->ShowBuyBoosterDialog(data, show->productPlacement);
    Dispatch(TopBarEvent(TopBarEvent::SHOW_TOP_BAR));
}

void GrellViewMediator::OnNotEnoughLives(const Flash::Event& event)
{
    const auto* notEnough = dynamic_cast<const NotEnoughLivesEvent*>(&event);
    if (notEnough == nullptr)
        return;
    // The dialog does not depend on a price. If none can be had, it is shown with 0 units.
    const SP<Vedozorari::Money> price =
        derar != nullptr ? derar->GetPriceToUseForPackage(LIFE_PACKAGE) : SP<Vedozorari::Money>();
    const unsigned int priceUnits = price ? WholeUnits(price->GetCents()) : 0;
    const unsigned int held = lives != nullptr ? lives->GetLives() : 0;
    // These are unsigned numbers, so holding more than NO_LIVES_DIALOG_LIVES would wrap to a huge
    // value without the comparison. One life held gives that constant less one, and holding as
    // many or more gives 0. A missing life model counts as no lives held.
    const unsigned int missing = held < NO_LIVES_DIALOG_LIVES ? NO_LIVES_DIALOG_LIVES - held : 0;
    if (view != nullptr)
        view->ShowNoLivesDialog(notEnough->levelId, missing, priceUnits);
    Dispatch(TopBarEvent(TopBarEvent::SHOW_TOP_BAR));
}

void GrellViewMediator::OnShowTutorialOverlay(const Flash::Event& event)
{
    const auto* shown = dynamic_cast<const TutorialEvent*>(&event);
    if (view != nullptr && shown != nullptr)
        view->ShowTutorialOverlay(shown->overlayView);
    // Follows the event and not the view, so the flag is set even when there was no view to show
    // the overlay on. OnHideTutorialOverlay clears it in the same way.
    tutorialOverlayShown = true;
}

void GrellViewMediator::OnHideTutorialOverlay(const Flash::Event&)
{
    if (view != nullptr)
        view->HideTutorialOverlay();
    tutorialOverlayShown = false;
}

// Shares the selector dialog with the request for lives; the settings object is the one thing that
// differs.
void GrellViewMediator::OnShowMultiFriendsSelectorCollaborationEvent(const Flash::Event&)
{
    ShowMultiFriendsSelectorDialog(SP<IMultiFriendSelectorSettings>(new CollaborationMultiFriendSelectorSettings()));
}

void GrellViewMediator::OnShowMultiFriendSelectorInviteFriendsDialog(const Flash::Event&) {}

void GrellViewMediator::OnShowMultiFriendSelectorAskFriendsDialog(const Flash::Event&)
{
    ShowMultiFriendsSelectorDialog(SP<IMultiFriendSelectorSettings>(new AskLivesMultiFriendSelectorSettings()));
}

void GrellViewMediator::ShowMultiFriendsSelectorDialog(const SP<IMultiFriendSelectorSettings>& settings)
{
    Dispatch(TopBarEvent(TopBarEvent::HIDE_TOP_BAR));
    // The selector takes the scene object by reference, so without one it cannot be built.
    if (view == nullptr || view->GetSceneObject() == nullptr)
        return;
    MultiFriendSelectorView* selector = new MultiFriendSelectorView(locator, *view->GetSceneObject(), settings);
    // The finished selector goes through MediatedViewUtil together with the view's mediator map
    // and comes back as the ModalView that the layer accepts.
    view->AddModalViewToFront(Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(
        locator, view->GetMediatorMap(), selector));
}

// Tells the player that a friend has helped. The dialog opens for a known collaboration which the
// current user has not yet passed and whose newest entry in the user list is a valid id. Any other
// update is dropped without a message.
void GrellViewMediator::OnCollaborationUpdated(const Flash::Event& event)
{
    const auto* updated = dynamic_cast<const DerarServiceCollaborationEvent*>(&event);
    if (updated == nullptr || view == nullptr || collaborations == nullptr || derar == nullptr)
        return;
    const int collaborationId = updated->GetCollaborationId();
    const SP<Collaboration> collaboration = collaborations->GetCollaboration(collaborationId);
    if (!collaboration)
        return;
    if (derar->HasCurrentUserPassedCollaboration(static_cast<unsigned int>(collaborationId)))
        return;
    const CVector<long long>& helpers = collaboration->GetUserIds();
    // The size is tested first, as an empty list would be read at index -1. The last entry stands
    // for the latest helper, and an id of zero or below names no user.
    if (helpers.GetSize() == 0 || helpers[helpers.GetSize() - 1] <= 0)
        return;
    // Holds one entry for each helper in the same order, so index i means the same person in both
    // lists. An unknown user gets the placeholder address and is not skipped: with three helpers
    // and the second unknown there are still three entries.
    CVector<CString> pictureUrls;
    for (long long id : helpers)
    {
        const SP<Vedozorari::CAppSocialUser> user = derar->GetSocialUser(id);
        pictureUrls.PushBack(user ? user->pictureUrl : CString(CollaborationEntryViewController::NULL_PROFILE_PIC_URL));
    }
    // Null when the backend does not know the last helper: the dialog then names nobody.
    const SP<Vedozorari::CAppSocialUser> lastFriend = derar->GetSocialUser(helpers[helpers.GetSize() - 1]);
    CollaborationHelpDialogView* dialog =
        new CollaborationHelpDialogView(locator, lastFriend, view->GetSceneObject(), pictureUrls, helpers);
    view->AddModalView(
        Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(locator, view->GetMediatorMap(), dialog));
}

void GrellViewMediator::OnConnectionStateChanged(const Flash::Event& event)
{
    const auto* changed = dynamic_cast<const ConnectionStateChangedEvent*>(&event);
    if (changed == nullptr)
        return;
    // Two states change the flag. Any other state leaves it as it was, so a step in between does
    // not count as a loss of the social network.
    const GenericSwitcher::ConnectionState state = changed->state;
    if (state == GenericSwitcher::CONNECTION_STATE_DISCONNECTED)
        socialNetworkConnected = false;
    else if (state == GenericSwitcher::CONNECTION_STATE_CONNECTED_TO_SOCIAL_NETWORK)
        socialNetworkConnected = true;
}
