// The facade's answers to the managers' callbacks, the synchronisation with the server, and
// buying: one purchase at a time, delivery of items, prices and amounts.
#include "appointment/AppointmentManager.h"
#include "boss/model/BossDifficultySelectionEnum.h"
#include "collection/CollectionManager.h"
#include "core/base/CLog.h"
#include "core/store/CProduct.h"
#include "derar/booster/CBoosterManager.h"
#include "derar/collaboration/CCollaborationManager.h"
#include "derar/core/CDerarEvents.h"
#include "derar/gameround/CStarLevelGameRoundManager.h"
#include "derar/life/CLifeManager.h"
#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/BoosterDescriptionsModel.h"
#include "shell/model/BossPowerUpProductMappingModel.h"
#include "shell/service/DerarService.h"
#include "shell/service/DerarServiceBoosterUnlockedEvent.h"
#include "shell/service/DerarServiceCollaborationEvent.h"
#include "shell/service/DerarServiceCoreUserIdRefreshEvent.h"
#include "shell/service/DerarServiceEvent.h"
#include "shell/service/DerarServiceLevelUpdatedEvent.h"
#include "shell/service/DerarServiceMessageEvent.h"
#include "shell/service/DerarServiceProductPackageEvent.h"
#include "shell/service/DerarServiceSynchronisationEvent.h"
#include "shell/service/ManagerInitializationService.h"
#include "store/GrellItemCategories.h"
#include "store/GrellProductPackageCategories.h"
#include "store/GrellStoreConstants.h"
#include "store/OfflineProductProvider.h"
#include "store/SPendingPurchaseData.h"
#include "store/StoreManager.h"
#include "vedozorari/connection/CVornConnectionManager.h"
#include "vedozorari/currency/CVirtualCurrencyManager.h"
#include "vedozorari/product/CProductManager.h"
#include "vedozorari/socialuser/CAppSocialUserManager.h"

#include <cmath>
#include <cstring>

namespace
{
const Vedozorari::ItemType FULL_LIFE = 6300;
const Vedozorari::ProductPackageType FIRST_STORE_PACKAGE = 5124;
const Vedozorari::ProductPackageType FIRST_SOFT_PACKAGE = 5010;
// Hundredths of the currency each currency package delivers.
const long long HARD_CURRENCY_DELIVERED[5] = {1000, 5200, 10500, 55600, 125700};
const long long SOFT_CURRENCY_DELIVERED[5] = {100000, 300000, 1000000, 3000000, 5000000};

bool IsNotToSeed(int type)
{
    for (int id : DerarService::BOOSTERS_NOT_TO_SEED)
    {
        if (id == type)
            return true;
    }
    return false;
}

int BoosterAmount(Vedozorari::ItemType item) { return item == 6106 || item == 6102 ? 3 : 1; }
} // namespace

// ---- Synchronisation

void DerarService::SynchroniseWithServer()
{
    if (managers.Get() == nullptr)
        return;
    managers->GetSocialUserManager().Refresh();
    managers->GetStoreManager().CheckPendingProductReceipt();
    managers->GetCollectionManager().CheckPendingCollectionReceipt();
    managers->GetCollectionManager().RefreshCollectionAndCollectibleStatus();
    managers->GetProductManager().RefreshProductList();
    // The locks as the backend keeps them: one bought in a run that never heard the answer, or
    // help whose synchronisation failed, is read back (and sent again) here.
    RefreshCollaboration();
    UpdateFriendProgression();
    CheckForNewMessages();
    RefreshCurrencyBalance();
    // Signed in, the balance read is queued now, beside the calls above, so that one post carries
    // them whichever send comes first (a tracking publication sends the queue at any frame);
    // signed out, it fails in the currency's own update as before.
    if (managers->GetConnectionManager().GetCoreUserId() != 0)
        managers->GetVirtualCurrencyManager().Update();
}

void DerarService::OnConnectDone(SVornConnectionResult& result)
{
    if (result.result != 0)
    {
        connectedToServer = false;
        return;
    }
    connectedToServer = true;
    SynchroniseWithServer();
    DispatchEvent(DerarServiceEvent::LIVES_UPDATED);
    DispatchEvent(DerarServiceEvent::LEVELS_UPDATED);
    Dispatch(DerarServiceCollaborationEvent(DerarServiceCollaborationEvent::COLLABORATION_UPDATED, 0));
    DispatchEvent(DerarServiceEvent::COLLECTIBLES_UPDATED);
    DispatchEvent(DerarServiceEvent::CURRENCIES_UPDATED);
    DispatchEvent(DerarServiceEvent::FRIEND_PROGRESSION_UPDATED);
    DispatchEvent(DerarServiceEvent::TOPLISTS_UPDATED);
}

void DerarService::OnConnectionStateChanged(Derar::EConnectionState state)
{
    connectionState = state;
    Dispatch(ConnectionStateChangedEvent(ConnectionStateChangedEvent::CHANGED, state));
}

// ---- Manager callbacks

void DerarService::onGetMessagesSuccess(const CVector<Vedozorari::CAppMessage>& messages)
{
    Dispatch(DerarServiceSynchronisationEvent(DerarServiceSynchronisationEvent::MESSAGES_SYNCHRONISATION_COMPLETE));
    Dispatch(DerarServiceMessageEvent(DerarServiceMessageEvent::MESSAGES_UPDATED, messages));
}

void DerarService::onGetMessagesError()
{
    Dispatch(DerarServiceSynchronisationEvent(DerarServiceSynchronisationEvent::MESSAGES_SYNCHRONISATION_FAILED));
}

void DerarService::onRemoveMessagesSuccess()
{
    Dispatch(DerarServiceMessageEvent(DerarServiceMessageEvent::MESSAGES_UPDATED, CVector<Vedozorari::CAppMessage>()));
}

void DerarService::OnRefreshSuccess(const Vedozorari::CAppSocialUser& user)
{
    Dispatch(DerarServiceCoreUserIdRefreshEvent(DerarServiceCoreUserIdRefreshEvent::CORE_USER_ID_REFRESH,
                                                static_cast<unsigned int>(user.userId & 0xffffffffLL)));
}

void DerarService::OnRefreshBalanceSuccess(int, int)
{
    Dispatch(DerarServiceSynchronisationEvent(DerarServiceSynchronisationEvent::BALANCE_SYNCHRONISATION_COMPLETE));
    DispatchEvent(DerarServiceEvent::CURRENCIES_UPDATED);
}

void DerarService::OnRefreshBalanceFailed()
{
    Dispatch(DerarServiceSynchronisationEvent(DerarServiceSynchronisationEvent::BALANCE_SYNCHRONISATION_FAILED));
    DispatchEvent(DerarServiceEvent::CURRENCIES_UPDATED);
}

void DerarService::OnPayoutSoftCurrencyComplete() { DispatchEvent(DerarServiceEvent::CURRENCIES_UPDATED); }

// The locks' prices come with the product list: a lock's dialog opened before it shows its price
// once the locks are announced again.
void DerarService::OnProductListRefreshComplete(bool success)
{
    if (success)
        Dispatch(DerarServiceCollaborationEvent(DerarServiceCollaborationEvent::COLLABORATION_UPDATED, 0));
}

void DerarService::OnGetFriendProgression(const CVector<Derar::CUserProgression>& entries)
{
    friendProgression = entries;
    DispatchEvent(DerarServiceEvent::FRIEND_PROGRESSION_UPDATED);
}

void DerarService::OnLifeManagerFlowStarted()
{
    giveLifeInFlight = giveLifeStarting;
    DispatchEvent(DerarServiceEvent::LIFE_FLOW_STARTED);
}

void DerarService::OnLifeManagerFlowFinished(bool flag, const CVector<long long>& reached)
{
    // A life is counted as sent only to the friends it reached: the others can be sent one again.
    const bool restored = giveLifeInFlight && RestoreGiveLifeStamps(flag ? nullptr : &reached);
    giveLifeStamps.clear();
    giveLifeInFlight = false;
    if (!flag || restored)
        DispatchEvent(DerarServiceEvent::TOPLISTS_UPDATED);
    DispatchEvent(DerarServiceEvent::LIFE_SENT);
}

void DerarService::OnStarLevelSynchronizationEvent(Derar::IStarLevelManagerListener::ESynchronizationEvent event)
{
    switch (event)
    {
    case Derar::IStarLevelManagerListener::SYNCHRONIZATION_STARTED:
        levelUpdatesEnabled = false;
        Dispatch(DerarServiceSynchronisationEvent(DerarServiceSynchronisationEvent::LEVEL_SYNCHRONISATION_STARTED));
        break;
    case Derar::IStarLevelManagerListener::SYNCHRONIZATION_COMPLETE:
        levelUpdatesEnabled = true;
        Dispatch(DerarServiceSynchronisationEvent(DerarServiceSynchronisationEvent::LEVEL_SYNCHRONISATION_COMPLETE));
        DispatchEvent(DerarServiceEvent::LEVELS_UPDATED);
        break;
    case Derar::IStarLevelManagerListener::SYNCHRONIZATION_FAILED:
        levelUpdatesEnabled = true;
        Dispatch(DerarServiceSynchronisationEvent(DerarServiceSynchronisationEvent::LEVEL_SYNCHRONISATION_FAILED));
        break;
    }
}

void DerarService::OnCollaborationSynchronizationEvent(
    Derar::ICollaborationManagerListener::ESynchronizationEvent event)
{
    switch (event)
    {
    case Derar::ICollaborationManagerListener::SYNCHRONIZATION_STARTED:
        Dispatch(
            DerarServiceSynchronisationEvent(DerarServiceSynchronisationEvent::COLLABORATION_SYNCHRONISATION_STARTED));
        break;
    case Derar::ICollaborationManagerListener::SYNCHRONIZATION_COMPLETE:
        Dispatch(
            DerarServiceSynchronisationEvent(DerarServiceSynchronisationEvent::COLLABORATION_SYNCHRONISATION_COMPLETE));
        break;
    case Derar::ICollaborationManagerListener::SYNCHRONIZATION_FAILED:
        Dispatch(
            DerarServiceSynchronisationEvent(DerarServiceSynchronisationEvent::COLLABORATION_SYNCHRONISATION_FAILED));
        break;
    }
}

// Only a read sent after the purchase's answer was lost tells the lock's state: one already on
// its way may have been read before the purchase was booked.
void DerarService::OnCollaborationReadBack(bool read)
{
    if (lockReadBack != 0)
        SettleLockByReadBack(read);
}

void DerarService::OnCollaborationFlowStarted() { DispatchEvent(DerarServiceEvent::COLLABORATION_FLOW_STARTED); }

void DerarService::OnCollaborationFlowFinished(bool) { DispatchEvent(DerarServiceEvent::COLLABORATION_FLOW_FINISHED); }

// A newly unlocked booster or appointment comes with one item, except the move boosters.
void DerarService::OnBoosterUnlocked(const Derar::AppBoosterDto& booster)
{
    const int type = static_cast<int>(booster.GetTypeId());
    if (!IsNotToSeed(type) && managers.Get() != nullptr)
        managers->GetBoosterManager().AddBooster(type, 1);
    DispatchEvent(DerarServiceEvent::BOOSTERS_UPDATED);
    Dispatch(DerarServiceBoosterUnlockedEvent(DerarServiceBoosterUnlockedEvent::BOOSTER_UNLOCKED, type));
}

void DerarService::OnAppointmentUnlocked(Vedozorari::ItemType type)
{
    if (!IsNotToSeed(type) && managers.Get() != nullptr)
        managers->GetAppointmentManager().AddAppointment(type, 1);
    DispatchEvent(DerarServiceEvent::BOOSTERS_UPDATED);
    Dispatch(DerarServiceBoosterUnlockedEvent(DerarServiceBoosterUnlockedEvent::BOOSTER_UNLOCKED, type));
}

void DerarService::OnAppointmentAmountUpdated(Vedozorari::ItemType)
{
    DispatchEvent(DerarServiceEvent::BOOSTERS_UPDATED);
}

void DerarService::OnAppointmentUsageFailed(Vedozorari::ItemType)
{
    DispatchEvent(DerarServiceEvent::STATE_OUT_OF_SYNC);
}

bool DerarService::OnBoosterAmountUpdated(Derar::SBoosterEventContent)
{
    DispatchEvent(DerarServiceEvent::BOOSTERS_UPDATED);
    return true;
}

// During a level synchronisation single levels are not announced; its end announces them all.
bool DerarService::OnLevelUpdated(int levelId)
{
    if (!levelUpdatesEnabled)
        return true;
    Dispatch(DerarServiceLevelUpdatedEvent(DerarServiceLevelUpdatedEvent::LEVEL_UPDATED,
                                           static_cast<unsigned int>(levelId)));
    CVector<unsigned int> ids;
    ids.PushBack(static_cast<unsigned int>(levelId));
    UpdateLevelToplists(ids, false);
    return true;
}

// The player's own account was given another core user id (a sign-in answered with a new user
// for it): the currency changes it never sent follow it, as its levels and lives do.
bool DerarService::OnInternalStateChanged(const Derar::SInternalStateChangedContent& content)
{
    if (content.action == Derar::SInternalStateChangedContent::ACTION_USER_UPDATED && managers.Get() != nullptr)
        managers->GetVirtualCurrencyManager().OnCoreUserIdSetAnew(content.previousCoreUserId, content.newCoreUserId);
    return true;
}

// ---- Buying

bool DerarService::IsCollaborationPackage(Vedozorari::ProductPackageType type)
{
    for (Vedozorari::ProductPackageType package : COLLABORATION_PRODUCT_PACKAGE_IDS)
    {
        if (package == type)
            return true;
    }
    return false;
}

bool DerarService::IsStorePackage(Vedozorari::ProductPackageType type)
{
    for (const Vedozorari::SProductDefinition& definition : GrellStoreConstants::vedozorariProductDefinitions)
    {
        if (definition.packageType == type)
            return true;
    }
    return false;
}

const Vedozorari::CProductPackage* DerarService::GetProductPackage(Vedozorari::ProductPackageType type) const
{
    if (managers.Get() == nullptr)
        return nullptr;
    const Vedozorari::CProductPackage* package = managers->GetProductManager().GetProductPackage(type);
    return package != nullptr ? package : GetOfflineProductPackage(type);
}

const Vedozorari::CProductPackage* DerarService::GetOfflineProductPackage(Vedozorari::ProductPackageType type) const
{
    if (managers.Get() == nullptr)
        return nullptr;
    for (const Vedozorari::CProductPackage& package : managers->GetOfflineProductProvider().GetProductPackages())
    {
        if (package.GetType() == type)
            return &package;
    }
    return nullptr;
}

void DerarService::BuyProductPackage(Vedozorari::ProductPackageType type, const char* placement)
{
    DispatchPackageEvent(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_STARTED, type);
    if (purchaseInProgress >= 1 || managers.Get() == nullptr)
    {
        DispatchPackageEvent(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED, type);
        return;
    }
    purchaseInProgress = type;
    const Vedozorari::CProductPackage* package = GetProductPackage(type);
    if (package == nullptr)
    {
        CLog::Warning("DerarService: package %d is unknown; nothing bought", type);
        purchaseInProgress = 0;
        DispatchPackageEvent(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED, type);
        return;
    }
    const Vedozorari::VirtualCurrency currency =
        package->GetHardCurrencyPrice() > 0 ? Vedozorari::VIRTUAL_CURRENCY_HARD : Vedozorari::VIRTUAL_CURRENCY_SOFT;
    managers->GetProductManager().PurchaseFromVorn(type, currency, placement != nullptr ? placement : "",
                                                   managers->GetConnectionManager().GetCoreUserId());
    RefreshCurrencyBalance();
}

void DerarService::BuyStoreProductPackage(Vedozorari::ProductPackageType type, const char* placement)
{
    DispatchPackageEvent(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_STARTED, type);
    if (purchaseInProgress >= 1 || managers.Get() == nullptr)
    {
        DispatchPackageEvent(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED, type);
        return;
    }
    purchaseInProgress = type;
    managers->GetStoreManager().PurchaseFromStore(type, placement != nullptr ? placement : "");
}

bool DerarService::AreStoreProductsReady() const
{
    return managers.Get() != nullptr && managers->GetStoreManager().GetProductListState() == 2;
}

CVector<Vedozorari::ItemType> DerarService::GetItemTypeIdsInProductPackage(Vedozorari::ProductPackageType type) const
{
    CVector<Vedozorari::ItemType> items;
    const Vedozorari::CProductPackage* package = GetProductPackage(type);
    if (package == nullptr)
        return items;
    for (const Vedozorari::CProduct& product : package->GetProducts())
        items.PushBack(product.GetItemType());
    return items;
}

int DerarService::GetAmountOfItemTypeInProductPackage(Vedozorari::ItemType item,
                                                      Vedozorari::ProductPackageType type) const
{
    if (item == FULL_LIFE)
        return GetMaxLives() - GetLives();
    if (IsBoosterType(item))
        return BoosterAmount(item);
    if (GrellItemCategories::IsAppointmentType(item))
        return 3;
    if (GrellItemCategories::IsCurrencyType(item))
    {
        const SP<Vedozorari::Money> money = GetMoneyDeliverDataForPackage(type);
        return money ? static_cast<int>(money->GetCents() / 100) : 1;
    }
    return 1;
}

SP<Vedozorari::Money> DerarService::GetMoneyDeliverDataForPackage(Vedozorari::ProductPackageType type) const
{
    return GetMoneyDeliveredByPackage(type);
}

// Only currency packages deliver money; any other package gives an empty pointer.
SP<Vedozorari::Money> DerarService::GetMoneyDeliveredByPackage(Vedozorari::ProductPackageType type)
{
    const int storeIndex = type - FIRST_STORE_PACKAGE;
    if (storeIndex >= 0 && storeIndex < 5)
        return SP<Vedozorari::Money>(new Vedozorari::Money(HARD_CURRENCY_DELIVERED[storeIndex], "VHC"));
    const int softIndex = type - FIRST_SOFT_PACKAGE;
    if (softIndex >= 0 && softIndex < 5)
        return SP<Vedozorari::Money>(new Vedozorari::Money(SOFT_CURRENCY_DELIVERED[softIndex], "VSC"));
    return SP<Vedozorari::Money>();
}

// Store prices are rounded to cents: a float price of 4.99 is 499, not 498.
SP<Vedozorari::Money> DerarService::GetPriceToUseForPackage(Vedozorari::ProductPackageType type) const
{
    if (managers.Get() == nullptr)
        return SP<Vedozorari::Money>();
    if (IsStorePackage(type))
    {
        const char* productId = GrellStoreConstants::GetProductId(type);
        const CProduct* product = productId != nullptr ? managers->GetStoreManager().GetProduct(productId) : nullptr;
        if (product == nullptr)
            return SP<Vedozorari::Money>();
        return SP<Vedozorari::Money>(new Vedozorari::Money(
            std::llround(static_cast<double>(product->GetPrice()) * 100.0), product->GetCurrencyCode()));
    }
    const Vedozorari::CProductPackage* package = GetProductPackage(type);
    if (package == nullptr)
        return SP<Vedozorari::Money>();
    if (package->GetHardCurrencyPrice() > 0)
        return SP<Vedozorari::Money>(new Vedozorari::Money(package->GetHardCurrencyPrice(), "VHC"));
    return SP<Vedozorari::Money>(new Vedozorari::Money(package->GetSoftCurrencyPrice(), "VSC"));
}

const char* DerarService::GetPriceToUseForStorePackage(Vedozorari::ProductPackageType type)
{
    if (managers.Get() == nullptr || !IsStorePackage(type))
        return nullptr;
    const char* productId = GrellStoreConstants::GetProductId(type);
    const CProduct* product = productId != nullptr ? managers->GetStoreManager().GetProduct(productId) : nullptr;
    return product != nullptr ? product->GetPriceText() : nullptr;
}

const CVector<Vedozorari::CProductPackage>& DerarService::GetAllNonStoreProductPackages() const
{
    return managers.Get() != nullptr ? managers->GetProductManager().GetProductPackages() : noPackages;
}

bool DerarService::IsBoosterType(Vedozorari::ItemType item) const
{
    const BoosterDescriptionsModel* descriptions = locator.Resolve<BoosterDescriptionsModel>();
    return descriptions != nullptr && descriptions->GetDescriptionByItemTypeId(item);
}

// Lives and boosters are kept with the purchase that paid for them, in one write.
bool DerarService::HandleItemDelivery(Vedozorari::ItemType item, const Derar::SDeliveredPurchase& purchase)
{
    if (item == FULL_LIFE)
    {
        managers->GetLifeManager().AddLivesForPurchase(GetMaxLives() - GetLives(), purchase);
        DispatchEvent(DerarServiceEvent::LIVES_UPDATED);
    }
    else if (IsBoosterType(item))
        managers->GetBoosterManager().AddBoosterForPurchase(item, BoosterAmount(item), purchase);
    else if (GrellItemCategories::IsAppointmentType(item))
    {
        const auto mapped = appointmentProductMapping.find(item);
        if (mapped == appointmentProductMapping.end())
            return false;
        managers->GetAppointmentManager().AddAppointment(mapped->second, 3);
    }
    else if (GrellItemCategories::IsCollaborationType(item))
        DispatchEvent(DerarServiceEvent::COLLABORATION_PURCHASED);
    else
        return false;
    return true;
}

// A receipt validated before (the run that sent it ended before it heard the answer) completes
// as a success: its gold was credited then, and kept pending it would be offered for ever and
// hold back every later purchase.
void DerarService::OnPurchaseComplete(const SPurchaseResult& result)
{
    const bool lockLost = lockBeingChecked != 0 && lockBeingChecked == result.type;
    lockBeingChecked = 0;
    // Not told in time whether it was charged: neither bought nor failed for the player. A store
    // receipt stays pending (validated again at the next synchronisation); a lock is read back.
    if (result.status == PURCHASE_STATUS_UNSETTLED)
    {
        const Vedozorari::ProductPackageType unsettled = purchaseInProgress != 0 ? purchaseInProgress : result.type;
        if (IsCollaborationPackage(unsettled) && managers.Get() != nullptr)
        {
            lockReadBack = unsettled;
            managers->GetCollaborationManager().ReadBack();
            return;
        }
        purchaseInProgress = 0;
        Dispatch(DerarServiceProductPackageEvent(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED, unsettled,
                                                 true, true));
        return;
    }
    if (result.status == PURCHASE_STATUS_NOT_ENOUGH_MONEY || result.status == PURCHASE_STATUS_FAILURE)
    {
        const Vedozorari::ProductPackageType failed = purchaseInProgress;
        // A lock's purchase whose answer was lost may still have been booked (and paid for), which
        // balances moved by something else meanwhile cannot tell: the backend keeps the lock, and
        // the locks read back settle it, the purchase running until then.
        if (result.status == PURCHASE_STATUS_FAILURE && IsCollaborationPackage(failed) && managers.Get() != nullptr)
        {
            lockReadBack = failed;
            managers->GetCollaborationManager().ReadBack();
            return;
        }
        purchaseInProgress = 0;
        DispatchPackageEvent(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED, failed);
        return;
    }
    // A lock's purchase whose answer was lost is told by the lock itself, read after the loss,
    // before the balances' nearest sum: something else moving them may read an unbooked one as
    // charged. Should that read fail, the balances tell.
    if (lockLost && managers.Get() != nullptr)
    {
        lockReadBack = result.type;
        lockBookedByBalances = true;
        managers->GetCollaborationManager().ReadBack();
        return;
    }
    OnProductPackageBuySuccess(result);
}

int DerarService::GetSoftCurrencyDelivered(Vedozorari::ProductPackageType type) const
{
    const SP<Vedozorari::Money> money = GetMoneyDeliveredByPackage(type);
    return money && std::strcmp(money->GetCurrency(), "VSC") == 0 ? static_cast<int>(money->GetCents() / 100) : 0;
}

void DerarService::OnPurchaseBeingChecked(Vedozorari::ProductPackageType type)
{
    lockBeingChecked = IsCollaborationPackage(type) ? type : 0;
    DispatchPackageEvent(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_CHECKING, type);
}

// The lock a purchase whose answer was lost was for, read back: open, its purchase was booked
// (charged), and it completes as bought; closed, it failed; with no answer, as the balances read
// it.
void DerarService::SettleLockByReadBack(bool read)
{
    const Vedozorari::ProductPackageType package = lockReadBack;
    const bool booked = lockBookedByBalances;
    lockReadBack = 0;
    lockBookedByBalances = false;
    int index = 0;
    while (index < 33 && COLLABORATION_PRODUCT_PACKAGE_IDS[index] != package)
        ++index;
    const unsigned int containerId = static_cast<unsigned int>(index / 3);
    if (read && index < 33 && GetNumberOfUnfilledSlotsForCollaboration(containerId) == 0 &&
        managers->GetCollaborationManager().GetCollaborationContainer(static_cast<int>(containerId)) != nullptr)
    {
        CLog::Info("DerarService: the lock of package %d reads open; its purchase was charged", package);
        OnProductPackageBuySuccess(SPurchaseResult(PURCHASE_STATUS_SUCCESS, package));
        return;
    }
    if (!read && booked)
    {
        CLog::Warning("DerarService: the lock of package %d could not be read back; its purchase is taken as the "
                      "balances read it, charged",
                      package);
        OnProductPackageBuySuccess(SPurchaseResult(PURCHASE_STATUS_SUCCESS, package));
        return;
    }
    if (read)
        CLog::Info("DerarService: the lock of package %d reads closed; its purchase was not charged", package);
    purchaseInProgress = 0;
    DispatchPackageEvent(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED, package);
}

// A validated store purchase clears its own pending receipt, by the transaction id it was
// validated with; gold is delivered by the backend's balance, not here. The balance is asked
// again once the backend has booked the purchase: the one asked with it can answer first, and
// nothing else would show the gold bought or spent.
void DerarService::OnProductPackageBuySuccess(const SPurchaseResult& result)
{
    if (managers.Get() == nullptr)
        return;
    bool boosterDelivered = false;
    if (IsStorePackage(result.type))
    {
        // The transaction last sent for validation: a late answer of one reported unsettled clears
        // its own receipt, not that of one bought meanwhile.
        const char* transaction = managers->GetProductManager().GetValidationTransactionId();
        if (transaction != nullptr && transaction[0] != '\0')
            managers->GetStoreManager().ClearPendingProductReceipt(transaction);
    }
    else
    {
        Derar::SDeliveredPurchase purchase;
        purchase.ticket = result.ticket;
        purchase.package = result.type;
        const Vedozorari::CProductPackage* package = GetProductPackage(result.type);
        if (package != nullptr)
        {
            const CVector<Vedozorari::CProduct> products = package->GetProducts();
            for (const Vedozorari::CProduct& product : products)
            {
                const bool credited = HandleItemDelivery(product.GetItemType(), purchase);
                boosterDelivered = boosterDelivered || (credited && IsBoosterType(product.GetItemType()));
            }
        }
        else
            CLog::Warning("DerarService: bought package %d is unknown; nothing delivered", result.type);
    }
    SCharge charge;
    charge.ticket = result.ticket;
    charge.hard = result.hardPaid;
    charge.soft = result.softPaid;
    lastCharges[result.type] = charge;
    // The delivery is kept: its charge is forgotten now, not once every listener of the event
    // below is done. A boss power-up is delivered by its level's start.
    if (result.ticket != 0 && !IsBossPowerUp(result.type))
        managers->GetVirtualCurrencyManager().OnPurchaseDelivered(result.ticket);
    // A booster package paid for whose booster never came: said at once, so that nothing waits
    // for a booster count that will not change.
    const bool delivered = !GrellProductPackageCategories::IsBoosterPackage(result.type) || boosterDelivered;
    if (!delivered)
        CLog::Error("DerarService: package %d was paid for and delivered no booster the game sells", result.type);
    purchaseInProgress = 0;
    RefreshCurrencyBalance();
    DispatchPackageEvent(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_COMPLETE, result.type, delivered);
}

void DerarService::OnStorePurchaseFailedWithError(Vedozorari::ProductPackageType type)
{
    const Vedozorari::ProductPackageType failed = purchaseInProgress != 0 ? purchaseInProgress : type;
    DispatchPackageEvent(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED, failed);
    purchaseInProgress = 0;
}

void DerarService::OnStorePurchaseCanceled(Vedozorari::ProductPackageType type)
{
    OnStorePurchaseFailedWithError(type);
}

void DerarService::OnStorePurchaseCompleted(SP<SPendingPurchaseData> purchase)
{
    if (!purchase || managers.Get() == nullptr)
        return;
    if (purchaseInProgress == 0)
        purchaseInProgress = purchase->packageType;
    // Before the connect the call would go out without a session, and the backend would credit
    // the receipt to nobody and never take it again: it stays pending, is being checked, and the
    // synchronisation after the connect offers it again.
    if (!connectedToServer)
    {
        OnPurchaseComplete(SPurchaseResult(PURCHASE_STATUS_UNSETTLED, purchase->packageType));
        return;
    }
    const char* transactionId = purchase->transactionId.Get() != nullptr ? purchase->transactionId.Get() : "";
    Vedozorari::CProductManager& products = managers->GetProductManager();
    switch (purchase->storeBackend)
    {
    case CStore::STORE_BACKEND_APP_STORE:
        products.PurchaseWithAppleAppStoreReceipt(purchase->packageType, purchase->productId.Get(), purchase->cents,
                                                  purchase->currency.Get(), purchase->receipt.Get(), transactionId,
                                                  purchase->placement.Get());
        break;
    case CStore::STORE_BACKEND_GOOGLE_PLAY:
        products.PurchaseWithGooglePlayReceipt(purchase->packageType, purchase->productId.Get(),
                                               purchase->receipt.Get(), purchase->signature.Get(), transactionId,
                                               purchase->placement.Get());
        break;
    case CStore::STORE_BACKEND_AMAZON:
        products.PurchaseWithAmazonAppStoreReceipt(purchase->packageType, purchase->productId.Get(),
                                                   purchase->purchaseToken.Get(), purchase->amazonUserId.Get(),
                                                   transactionId, purchase->placement.Get());
        break;
    default:
        break;
    }
    RefreshCurrencyBalance();
}

bool DerarService::IsBossPowerUp(Vedozorari::ProductPackageType type) const
{
    const BossPowerUpProductMappingModel* powerUps = locator.Resolve<BossPowerUpProductMappingModel>();
    unsigned int levelId = 0;
    const BossDifficultySelectionEnum* difficulty = nullptr;
    return powerUps != nullptr && powerUps->FindBossPowerUp(type, levelId, difficulty);
}

bool DerarService::IsPurchaseDelivered(int ticket, Vedozorari::ProductPackageType type)
{
    if (managers.Get() == nullptr)
        return false;
    if (const Derar::SDeliveredPurchase* kept = managers->GetLifeManager().FindDeliveredPurchase(ticket, type))
    {
        if (kept->levelId > 0)
        {
            CLog::Info("DerarService: boss level %d started with its charge before the run ended; its game round is "
                       "reported now",
                       kept->levelId);
            managers->GetGameRoundManager().start(kept->levelId, 0);
        }
        return true;
    }
    return managers->GetBoosterManager().FindDeliveredPurchase(ticket, type) != nullptr;
}
