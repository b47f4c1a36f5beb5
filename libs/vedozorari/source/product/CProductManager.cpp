/*
 * Keeps the list of product packages and carries out one purchase at a time. The list comes from
 * the backend or the file saved from its last answer, and falls back to the built-in packages when
 * empty. Virtual-currency purchases and store receipts share purchaseRunning, which is released in
 * Report. When an answer is lost, a currency purchase is settled by the ledger from the balances,
 * while a receipt is sent again from Update, which therefore has to be called regularly.
 */
#include "vedozorari/product/CProductManager.h"

#include "core/base/CLog.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozorari-common/persistence/IPersistenceManager.h"
#include "vedozorari-common/rpc/RpcJson.h"
#include "vedozorari-common/rpc/SRpcData.h"
#include "vedozorari/connection/SignIn.h"
#include "vedozorari/currency/IVirtualCurrencyOfflineTransactionHandler.h"
#include "vedozorari/currency/IVirtualCurrencyPurchaseLedger.h"
#include "vedozorari/install/ITimeProvider.h"
#include "vedozorari/product/IProductListRefreshListener.h"

#include <cstring>

namespace Vedozorari
{
const char* const CProductManager::mFileName = "products.dat";

namespace
{
// The constants the offline-purchase report carries.
const int OFFLINE_REPORT_VALUE1 = 100;
const int OFFLINE_REPORT_VALUE2 = 0;

// Any unknown text counts as a failure. The status must not be null, since strcmp reads it at
// once.
IPurchaseListener::EPurchaseStatus StatusFromText(const char* status)
{
    if (std::strcmp(status, "ok") == 0)
        return IPurchaseListener::PURCHASE_STATUS_SUCCESS;
    if (std::strcmp(status, "not_enough_money") == 0)
        return IPurchaseListener::PURCHASE_STATUS_NOT_ENOUGH_MONEY;
    if (std::strcmp(status, "already_validated") == 0)
        return IPurchaseListener::PURCHASE_STATUS_ALREADY_VALIDATED;
    return IPurchaseListener::PURCHASE_STATUS_FAILURE;
}

// Returns the first match, or null. The pointer leads into the given vector and is good only until
// that vector changes.
const CProductPackage* Find(const CVector<CProductPackage>& packages, ProductPackageType type)
{
    for (const CProductPackage& package : packages)
    {
        if (package.GetType() == type)
            return &package;
    }
    return nullptr;
}
} // namespace

CProductManager::CProductManager(IProductListRefreshListener& refreshListener, IPurchaseListener& purchaseListener,
                                 IVirtualCurrencyOfflineTransactionHandler& offlineHandler,
                                 const CVector<CProductPackage>& offlinePackages, AppProductApi& api,
                                 const SRpcData& rpcData, const IPersistenceManager& persistence,
                                 IInstallIdProvider& installIds, ICoreUserIdProvider& coreUserIds,
                                 ISignInSourceProvider& signInSources, ITimeProvider& time, bool test)
    : refreshListener(refreshListener)
    , purchaseListener(purchaseListener)
    , offlineHandler(offlineHandler)
    , offlinePackages(offlinePackages)
    , api(api)
    , rpcData(rpcData)
    , persistence(persistence)
    , installIds(installIds)
    , coreUserIds(coreUserIds)
    , signInSources(signInSources)
    , time(time)
    , test(test)
    , refreshRunning(false)
    , purchaseRunning(false)
    , purchaseType(0)
    , purchaseCoreUserId(0)
    , purchaseTime(0)
    , serverPackages(16)
{
    // Starts with the list saved by an earlier run, so backend prices are available before the
    // first refresh.
    LoadProductList();
}

// Returns true only when the whole text was usable. On false the packages are empty, so a caller
// never works with half a list.
bool CProductManager::ReadProductList(const char* text, size_t length, CVector<CProductPackage>& packages)
{
    packages.Clear();
    // The reader takes the length as an int, so anything above 2147483647 is refused before the
    // cast.
    if (text == nullptr || length == 0 || length > 0x7fffffff)
        return false;
    Json::CJsonParser parser;
    Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text), static_cast<int>(length));
    const Json::CJsonNode* root = parser.IsValid() ? parser.GetRoot() : nullptr;
    if (root == nullptr || root->GetType() != Json::CJsonNode::JSON_ARRAY)
        return false;
    for (const Json::CJsonNode* element : *root->GetArray())
    {
        // A list written before the list prices existed is dropped whole.
        if (RpcJson::Member(element, "listHardCurrencyPrice") == nullptr ||
            RpcJson::Member(element, "listSoftCurrencyPrice") == nullptr)
        {
            packages.Clear();
            return false;
        }
        CProductPackage package(
            RpcJson::ReadInt(element, "productPackageType"), RpcJson::ReadInt64(element, "hardCurrencyPrice"),
            RpcJson::ReadInt64(element, "softCurrencyPrice"), RpcJson::ReadInt64(element, "listHardCurrencyPrice"),
            RpcJson::ReadInt64(element, "listSoftCurrencyPrice"));
        const Json::CJsonNode* products = RpcJson::Member(element, "products");
        // A package without a product array is still accepted; it just has no products.
        if (products != nullptr && products->GetType() == Json::CJsonNode::JSON_ARRAY)
        {
            for (const Json::CJsonNode* product : *products->GetArray())
                package.AddProduct(CProduct(RpcJson::ReadInt(product, "itemType")));
        }
        packages.PushBack(package);
    }
    return true;
}

void CProductManager::LoadProductList()
{
    serverPackages.Clear();
    std::string text;
    // No file is a normal case and gets no log entry. The list stays empty and GetProductPackages
    // serves the built-in one.
    if (!persistence.Exists(mFileName, 0) || !persistence.LoadText(mFileName, text, 0))
        return;
    if (!ReadProductList(text.data(), text.size(), serverPackages))
        CLog::Error("Products: %s is malformed or outdated; using the built-in list", mFileName);
}

void CProductManager::SaveProductList() const
{
    // The member names must match those ReadProductList looks for. Leaving out a list price here
    // would make the next load reject the entire file.
    Json::CJsonNode root(Json::CJsonNode::JSON_ARRAY);
    for (const CProductPackage& package : serverPackages)
    {
        Json::CJsonNode* element = root.AddArrayValue(Json::CJsonNode::JSON_OBJECT);
        element->AddObjectValue("productPackageType", package.GetType());
        element->AddObjectValue("hardCurrencyPrice", package.GetHardCurrencyPrice());
        element->AddObjectValue("softCurrencyPrice", package.GetSoftCurrencyPrice());
        element->AddObjectValue("listHardCurrencyPrice", package.GetListHardCurrencyPrice());
        element->AddObjectValue("listSoftCurrencyPrice", package.GetListSoftCurrencyPrice());
        Json::CJsonNode* products = element->AddObjectValue("products", Json::CJsonNode::JSON_ARRAY);
        for (const CProduct& product : package.GetProducts())
            products->AddArrayValue(Json::CJsonNode::JSON_OBJECT)->AddObjectValue("itemType", product.GetItemType());
    }
    const std::string text = Json::CJsonEncoder::Encode(root);
    if (!persistence.SaveText(mFileName, text.c_str(), static_cast<unsigned int>(text.size()), 0))
        CLog::Error("Products: could not write %s", mFileName);
}

void CProductManager::RefreshProductList()
{
    // A request made during a running refresh is dropped; the listener hears once, for the one
    // under way.
    if (refreshRunning)
        return;
    refreshRunning = true;
    api.getAllProductPackages(rpcData, *this);
}

const CVector<CProductPackage>& CProductManager::GetProductPackages() const
{
    // The reference may be to either list, so it and pointers from GetProductPackage should not be
    // held across a refresh or a cache clear.
    return serverPackages.GetSize() > 0 ? serverPackages : offlinePackages;
}

const CProductPackage* CProductManager::GetProductPackage(ProductPackageType type) const
{
    return Find(GetProductPackages(), type);
}

const CProductPackage* CProductManager::GetOfflineProductPackage(ProductPackageType type) const
{
    // The built-in list decides whether a package may be sold offline, but the package itself
    // comes from the current list, so saved backend prices apply. The result is also null if the
    // backend's list has dropped the type.
    return Find(offlinePackages, type) != nullptr ? GetProductPackage(type) : nullptr;
}

// Clears memory only. The saved file stays, and the built-in packages are served until the next
// refresh succeeds.
void CProductManager::ClearProductListCache() { serverPackages.Clear(); }

void CProductManager::SetPurchaseLedger(IVirtualCurrencyPurchaseLedger* purchaseLedger)
{
    // The old ledger is detached first, so it no longer calls this object. Passing null leaves the
    // manager without a ledger, and lost currency purchases are then not settled by balances.
    if (ledger != nullptr)
        ledger->SetPurchaseLedgerListener(nullptr);
    ledger = purchaseLedger;
    if (ledger != nullptr)
        ledger->SetPurchaseLedgerListener(this);
}

void CProductManager::PurchaseFromVorn(ProductPackageType type, VirtualCurrency currency, const char* placement,
                                       long long coreUserId)
{
    // A second purchase is dropped without a callback while one is running.
    if (purchaseRunning)
        return;
    purchaseRunning = true;
    purchaseType = type;
    this->placement.Set(RpcJson::Text(placement));
    purchaseCoreUserId = coreUserId;
    // Taken at the request, because an offline completion reports this moment and not the later
    // one at which the call failed.
    purchaseTime = time.GetSecsSince1970();
    // Kept with the prices the backend charges, so that a lost answer is settled by the
    // balances. Without a session the backend cannot charge the player: nothing to settle.
    purchaseTicket = 0;
    purchaseHardPaid = 0;
    purchaseSoftPaid = 0;
    if (ledger != nullptr && !rpcData.sessionKey.empty())
    {
        const CProductPackage* package = GetProductPackage(type);
        // List prices are in hundredths and the division drops the rest: 1250 becomes 12.
        const long long hardPrice =
            package != nullptr && currency == VIRTUAL_CURRENCY_HARD ? package->GetHardCurrencyPrice() / 100 : 0;
        // Soft currency contained in the package is taken off, so the value is the net change of
        // the balance. A price of 5000 with 10 delivered gives 50 - 10 = 40; the same package
        // bought with hard currency gives 0 - 10 = -10.
        const long long softPrice =
            (package != nullptr && currency != VIRTUAL_CURRENCY_HARD ? package->GetSoftCurrencyPrice() / 100 : 0) -
            purchaseListener.GetSoftCurrencyDelivered(type);
        purchaseHardPaid = static_cast<int>(hardPrice);
        purchaseSoftPaid = static_cast<int>(softPrice);
        // Registered before the request goes out, so the ledger already knows the purchase when an
        // answer comes or gets lost. A ticket of 0 means that nothing is tracked.
        purchaseTicket = ledger->OnPurchaseSending(type, purchaseHardPaid, purchaseSoftPaid);
    }
    api.purchaseFromVorn(rpcData, type, getCurrencyCodeFromVirtualCurrency(currency), this->placement.Get(), coreUserId,
                         installIds.GetInstallId(), *this);
}

// The store variants differ only in the payload fields they fill. This is the one that passes a
// price in cents and a currency; the others send 0 and "".
void CProductManager::PurchaseWithAppleAppStoreReceipt(ProductPackageType type, const char* productId, long long cents,
                                                       const char* currency, const char* receipt,
                                                       const char* transactionId, const char* placement)
{
    PurchaseWithReceipt(type, ExternalStoreReceiptPayloadDTO(receipt, "", productId, "", cents, currency),
                        transactionId, placement);
}

void CProductManager::PurchaseWithGooglePlayReceipt(ProductPackageType type, const char* productId, const char* receipt,
                                                    const char* signature, const char* transactionId,
                                                    const char* placement)
{
    PurchaseWithReceipt(type, ExternalStoreReceiptPayloadDTO(receipt, "", productId, signature, 0, ""), transactionId,
                        placement);
}

void CProductManager::PurchaseWithAmazonAppStoreReceipt(ProductPackageType type, const char* productId,
                                                        const char* purchaseToken, const char* amazonUserId,
                                                        const char* transactionId, const char* placement)
{
    PurchaseWithReceipt(type, ExternalStoreReceiptPayloadDTO(purchaseToken, amazonUserId, productId, "", 0, ""),
                        transactionId, placement);
}

void CProductManager::PurchaseWithReceipt(ProductPackageType type, const ExternalStoreReceiptPayloadDTO& receipt,
                                          const char* transactionId, const char* placement)
{
    if (purchaseRunning)
        return;
    purchaseRunning = true;
    purchaseType = type;
    // Answers cannot be told apart: while an earlier validation is still on its way this receipt
    // stays pending for the next synchronisation, and the player hears it is being checked.
    if (staleValidations > 0)
    {
        CLog::Warning("Products: a validation is still on its way; the receipt of package %d is validated later", type);
        // Report releases purchaseRunning again, so the early return does not block later
        // purchases.
        Report(IPurchaseListener::SPurchaseResult(IPurchaseListener::PURCHASE_STATUS_UNSETTLED, type));
        return;
    }
    // Kept as members because SendValidation may run again from Update, long after the caller's
    // arguments are gone.
    validationReceipt = receipt;
    validationTransactionId.Set(RpcJson::Text(transactionId));
    validationPlacement.Set(RpcJson::Text(placement));
    validationTries = 0;
    // For both times 0 means not set: no retry is planned and no deadline is running.
    validationRetryAt = 0;
    validationDeadline = 0;
    SendValidation();
}

// Used for the first attempt and for retries alike. The receipt and transaction id are the same in
// both, so the backend can recognise a receipt it has already credited.
void CProductManager::SendValidation()
{
    ++validationTries;
    validationInFlight = true;
    // Remembers whether a ledger was told of this call, so that EndValidationCall does not report
    // an end without a start.
    validationKept = ledger != nullptr;
    if (validationKept)
        ledger->OnValidationSending();
    api.purchasedInStore(rpcData, purchaseType, validationReceipt, validationTransactionId.Get(),
                         validationPlacement.Get(), installIds.GetInstallId(), test, *this);
}

void CProductManager::EndValidationCall()
{
    validationInFlight = false;
    // The ledger may have been taken away while the call was out, hence the second check.
    if (validationKept && ledger != nullptr)
        ledger->OnValidationEnded();
    validationKept = false;
}

void CProductManager::Update(unsigned int nowMs)
{
    // Stored before the early return, since onPurchasedInStoreFailed uses it as the current time
    // even when no deadline is set yet.
    clockMs = nowMs;
    // The deadline is set by the first lost answer, so a first attempt still waiting for its
    // answer is not timed here.
    if (validationDeadline == 0)
        return;
    if (clockMs >= validationDeadline)
    {
        validationDeadline = 0;
        validationRetryAt = 0;
        // A call still out will be answered some day. Counting it lets the handlers keep that
        // answer apart from a later purchase; if only a retry was waiting, nothing is outstanding
        // and nothing is counted.
        if (validationInFlight)
            ++staleValidations;
        CLog::Warning("Products: the validation of package %d was not answered within %d s; its receipt is validated "
                      "again later",
                      purchaseType, VALIDATION_SETTLE_SECONDS);
        Report(IPurchaseListener::SPurchaseResult(IPurchaseListener::PURCHASE_STATUS_UNSETTLED, purchaseType));
        return;
    }
    // Checked after the deadline, so a retry that falls due at or beyond it is not sent any more.
    if (validationRetryAt != 0 && clockMs >= validationRetryAt)
    {
        // Cleared before sending, so one planned retry goes out once and not on each further
        // update.
        validationRetryAt = 0;
        SendValidation();
    }
}

void CProductManager::Report(const IPurchaseListener::SPurchaseResult& result)
{
    // The listener is called while purchaseRunning is still set, so a purchase it starts from this
    // callback is dropped. It has to wait until the callback has returned.
    purchaseListener.OnPurchaseComplete(result);
    purchaseRunning = false;
}

void CProductManager::CompletePurchase(const AppPurchaseResponse& result)
{
    Report(IPurchaseListener::SPurchaseResult(StatusFromText(result.GetStatus()), result.GetProductPackageTypeId(),
                                              result.GetItemTypeIdToDeliver(), result.GetMessage()));
}

void CProductManager::CompleteOffline()
{
    // Null here means that the package is not for sale offline, and the purchase ends as a
    // failure.
    const CProductPackage* package = GetOfflineProductPackage(purchaseType);
    if (package == nullptr)
    {
        Report(IPurchaseListener::SPurchaseResult(IPurchaseListener::PURCHASE_STATUS_FAILURE, purchaseType));
        return;
    }
    // The soft price is charged whichever currency was asked for: offline only soft-currency
    // packages are sold.
    const long long delta = -(package->GetSoftCurrencyPrice() / 100);
    // The price is booked as a negative change: a soft price of 1250 gives a delta of -12, and the
    // result below reports 12 as paid.
    offlineHandler.AddSoftCurrencyOfflineDelta(static_cast<int>(delta), placement.Get(),
                                               TRANSACTION_TYPE_OFFLINE_PURCHASE, purchaseType);
    // Carries both the user signed in now and the one the purchase was started for, as the two
    // calls may see different users.
    api.trackOfflinePurchaseFromVorn(rpcData, signInSources.GetSignInSource(), coreUserIds.GetCoreUserId(),
                                     installIds.GetInstallId(), purchaseTime, purchaseType, OFFLINE_REPORT_VALUE1,
                                     OFFLINE_REPORT_VALUE2, placement.Get(), purchaseCoreUserId);
    CVector<long long> items;
    for (const CProduct& product : package->GetProducts())
        items.PushBack(product.GetItemType());
    IPurchaseListener::SPurchaseResult result(IPurchaseListener::PURCHASE_STATUS_SUCCESS, purchaseType, items, "");
    result.softPaid = static_cast<int>(-delta);
    Report(result);
}

// The running purchase whose answer was lost completes here, bought or not, once; any other
// (kept from an earlier run) goes straight to the listener when it was charged.
void CProductManager::OnLostPurchaseSettled(int ticket, ProductPackageType type, bool booked, int hardPaid,
                                            int softPaid)
{
    const bool running = purchaseUnsettled && type == purchaseType && ticket == unsettledTicket;
    // Ticket and type must both match, so a purchase kept from an earlier run cannot end the one
    // running now.
    if (running)
    {
        purchaseUnsettled = false;
        unsettledTicket = 0;
    }
    if (!booked)
    {
        CLog::Info("Products: the purchase of package %d whose answer was lost was not charged", type);
        // An uncharged purchase from an earlier run is only logged, because no caller is waiting
        // for it.
        if (running)
            Report(IPurchaseListener::SPurchaseResult(IPurchaseListener::PURCHASE_STATUS_FAILURE, type));
        return;
    }
    CVector<long long> items;
    // If the package is no longer in the list, the purchase is still reported as a success, but
    // with no items.
    if (const CProductPackage* package = GetProductPackage(type))
    {
        for (const CProduct& product : package->GetProducts())
            items.PushBack(product.GetItemType());
    }
    IPurchaseListener::SPurchaseResult result(IPurchaseListener::PURCHASE_STATUS_SUCCESS, type, items, "");
    result.ticket = ticket;
    result.hardPaid = hardPaid;
    result.softPaid = softPaid;
    // Only the running purchase goes through Report. For an older one that would release
    // purchaseRunning while another purchase may still be under way.
    if (running)
        Report(result);
    else
        purchaseListener.OnPurchaseComplete(result);
}

bool CProductManager::IsPurchaseDelivered(int ticket, ProductPackageType type)
{
    return purchaseListener.IsPurchaseDelivered(ticket, type);
}

// No read can tell now: the purchase is reported unsettled (being checked), and a later read
// that shows it charged delivers it then.
void CProductManager::OnLostPurchasesUnsettled()
{
    if (!purchaseUnsettled)
        return;
    // Cleared first, so a settlement that arrives later for this ticket is treated as one from
    // outside the running purchase and delivered directly.
    purchaseUnsettled = false;
    unsettledTicket = 0;
    CLog::Warning("Products: the balances could not be read to settle the purchase of package %d; it is settled by "
                  "a later read",
                  purchaseType);
    Report(IPurchaseListener::SPurchaseResult(IPurchaseListener::PURCHASE_STATUS_UNSETTLED, purchaseType));
}

void CProductManager::onGetAllProductPackagesSuccess(int, const CVector<AppDisplayProductPackage>& result)
{
    // The answer replaces the list as a whole. An empty answer is saved as an empty array, which
    // loads without error and again leads to the built-in packages.
    serverPackages.Clear();
    for (const AppDisplayProductPackage& shown : result)
    {
        CProductPackage package(shown.GetProductPackageTypeId(), shown.GetHardCurrencyPrice(),
                                shown.GetSoftCurrencyPrice(), shown.GetListHardCurrencyPrice(),
                                shown.GetListSoftCurrencyPrice());
        for (const AppDisplayProduct& product : shown.GetDisplayProducts())
            package.AddProduct(CProduct(static_cast<ItemType>(product.GetItemTypeId())));
        serverPackages.PushBack(package);
    }
    // Saved before the listener hears, so the file already holds the new list if the run ends in
    // its callback.
    SaveProductList();
    refreshListener.OnProductListRefreshComplete(true);
    // Reset after the callback, so a refresh requested from inside it is ignored.
    refreshRunning = false;
}

void CProductManager::onGetAllProductPackagesFailed(int, const SRpcError&)
{
    // The packages held so far stay in use after a failed refresh.
    refreshListener.OnProductListRefreshComplete(false);
    refreshRunning = false;
}

void CProductManager::onPurchasedInStoreSuccess(int, const AppPurchaseResponse& result)
{
    // Comes before the stale check, because a late answer ends a call the ledger was told about,
    // too.
    EndValidationCall();
    // No new validation is sent while a stale one is out, so an answer that arrives now must
    // belong to the stale one.
    if (staleValidations > 0)
    {
        // Its purchase was reported unsettled: a credit completes it now, once.
        --staleValidations;
        const IPurchaseListener::EPurchaseStatus status = StatusFromText(result.GetStatus());
        // Other outcomes stay silent, as the player was already told that the purchase is
        // unsettled. purchaseRunning is left alone, since a different purchase may hold it.
        if (status == IPurchaseListener::PURCHASE_STATUS_SUCCESS ||
            status == IPurchaseListener::PURCHASE_STATUS_ALREADY_VALIDATED)
            purchaseListener.OnPurchaseComplete(IPurchaseListener::SPurchaseResult(
                status, result.GetProductPackageTypeId(), result.GetItemTypeIdToDeliver(), result.GetMessage()));
        return;
    }
    // Without these resets Update would later report the finished purchase a second time, as
    // unsettled.
    validationRetryAt = 0;
    validationDeadline = 0;
    CompletePurchase(result);
}

// Whatever failed, the backend may have credited the receipt: it is validated again (the same
// transaction answers "already_validated" once credited) before the player hears anything.
void CProductManager::onPurchasedInStoreFailed(int, const SRpcError&)
{
    EndValidationCall();
    if (staleValidations > 0)
    {
        // The purchase was already reported as unsettled, so this failure plans no retry and is
        // not reported again.
        --staleValidations;
        return;
    }
    // A lost answer arrives between frames: the clock of the last frame is now.
    const long long now = clockMs;
    // Set at the first loss only, so all retries share one time limit instead of extending it.
    if (validationDeadline == 0)
        validationDeadline = now + VALIDATION_SETTLE_SECONDS * 1000LL;
    if (validationTries < VALIDATION_TRIES && now < validationDeadline)
    {
        // The wait doubles with the attempts made: 1 s after the first, 2 s after the second, 4 s
        // after the third, as far as VALIDATION_TRIES allows.
        const int wait = 1 << (validationTries - 1);
        CLog::Warning("Products: the answer to the validation of package %d was lost; validated again in %d s",
                      purchaseType, wait);
        // The player is told once, at the first loss, and not again for further retries.
        if (validationTries == 1)
            purchaseListener.OnPurchaseBeingChecked(purchaseType);
        // Only the time is noted here; Update sends the retry. purchaseRunning stays set
        // meanwhile.
        validationRetryAt = now + wait * 1000LL;
        return;
    }
    validationRetryAt = 0;
    validationDeadline = 0;
    CLog::Warning("Products: no validation of package %d was answered; its receipt is validated again later",
                  purchaseType);
    Report(IPurchaseListener::SPurchaseResult(IPurchaseListener::PURCHASE_STATUS_UNSETTLED, purchaseType));
}

// The listener hears first, then the ledger forgets the purchase: a run ended in between is
// settled at its next start by the delivery the listener kept with the ticket (OnPurchaseDelivered
// forgets it as soon as that is kept), else by a read. The balances the listener may ask for are
// read in a later update, once the ledger has heard.
void CProductManager::onPurchaseFromVornSuccess(int, const AppPurchaseResponse& result)
{
    const int ticket = purchaseTicket;
    // The ticket is used up before anyone is called, so it cannot be settled a second time through
    // this member.
    purchaseTicket = 0;
    const IPurchaseListener::EPurchaseStatus status = StatusFromText(result.GetStatus());
    IPurchaseListener::SPurchaseResult completed(status, result.GetProductPackageTypeId(),
                                                 result.GetItemTypeIdToDeliver(), result.GetMessage());
    if (status == IPurchaseListener::PURCHASE_STATUS_SUCCESS)
    {
        // The paid amounts are those worked out at sending, not read from the answer. A refused
        // purchase carries none of them.
        completed.ticket = ticket;
        completed.hardPaid = purchaseHardPaid;
        completed.softPaid = purchaseSoftPaid;
    }
    Report(completed);
    // The ledger hears of a refusal too, with false, so that it does not keep waiting for a
    // purchase that was answered.
    if (ticket != 0 && ledger != nullptr)
        ledger->OnPurchaseAnswered(ticket,
                                   StatusFromText(result.GetStatus()) == IPurchaseListener::PURCHASE_STATUS_SUCCESS);
}

void CProductManager::onPurchaseFromVornFailed(int, const SRpcError& error)
{
    // Whatever failed (an error element included), the backend may have charged it: the
    // purchase stays running until a read of the balances tells whether it was charged, so the
    // player hears one outcome, the true one.
    if (purchaseTicket != 0 && ledger != nullptr)
    {
        const int ticket = purchaseTicket;
        purchaseTicket = 0;
        // Set before the ledger is told, because OnLostPurchaseSettled compares against both
        // values to recognise the running purchase.
        purchaseUnsettled = true;
        unsettledTicket = ticket;
        CLog::Warning("Products: the answer to the purchase of package %d was lost; settled by the balances",
                      purchaseType);
        ledger->OnPurchaseLost(ticket);
        purchaseListener.OnPurchaseBeingChecked(purchaseType);
        // Returns without Report, so purchaseRunning stays set until OnLostPurchaseSettled or
        // OnLostPurchasesUnsettled ends the purchase.
        return;
    }
    // The backend was reached and refused, or answered what cannot be read: charging offline
    // would sell what it declined.
    if (error.code == SRpcError::CODE_SERVER_ERROR || error.code == SRpcError::CODE_WRONG_RESULT)
    {
        CLog::Warning("Products: the backend refused the purchase of package %d", purchaseType);
        Report(IPurchaseListener::SPurchaseResult(IPurchaseListener::PURCHASE_STATUS_FAILURE, purchaseType));
        return;
    }
    // Left over are untracked purchases, made without a ledger or session, whose error was neither
    // a refusal nor an unreadable answer.
    CompleteOffline();
}
} // namespace Vedozorari
