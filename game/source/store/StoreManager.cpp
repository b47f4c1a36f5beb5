/*
 * Runs purchases against the platform store and keeps paid receipts until the game has dealt with
 * them. Initialize has to come first: it builds the tracker, then the store that calls both back,
 * and loads kept purchases from disk. PurchaseFromStore starts one purchase, the On callbacks end
 * it, and a completed one is queued in pending, saved and handed to the listener. Update offers a
 * kept receipt again at growing intervals until ClearPendingProductReceipt removes it, and no new
 * purchase is accepted while pending holds an entry.
 */
#include "store/StoreManager.h"

#include "core/base/CLog.h"
#include "core/platform/CTimer.h"
#include "core/platform/IFileSystem.h"
#include "core/store/CAmazonPurchase.h"
#include "core/store/CProduct.h"
#include "core/store/CStore.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "store/IStoreManagerListener.h"
#include "vedozorari-common/persistence/IPersistenceManager.h"
#include "vedozorari-common/rpc/RpcJson.h"
#include "vedozorari/connection/SignIn.h"
#include "vedozorari/product/CStoreTracker.h"

#include <climits>
#include <cstring>
#include <initializer_list>

const char* const StoreManager::PENDING_RECEIPTS_FILENAME = "pendingReceipts.dat";

namespace
{
const char* Text(const char* text) { return text != nullptr ? text : ""; }

// The store backend a kept purchase names; false for a value this build has no store for, which
// could never be validated and would stay pending for good.
bool ReadStoreBackend(const Json::CJsonNode* value, CStore::EStoreBackend& backend)
{
    // GetInteger is asked of integer nodes alone, so a backend kept as text, such as "2", is
    // refused like one out of range.
    if (value->GetType() != Json::CJsonNode::JSON_INTEGER)
        return false;
    const long long number = value->GetInteger();
    // The range test relies on the enumerators running without gaps from the App Store to Amazon.
    if (number < CStore::STORE_BACKEND_APP_STORE || number > CStore::STORE_BACKEND_AMAZON)
        return false;
    backend = static_cast<CStore::EStoreBackend>(number);
    return true;
}

// One purchase object; false when it names no store backend or one we do not know.
bool ReadPurchase(const Json::CJsonNode* node, SPendingPurchaseData& purchase)
{
    using namespace Vedozorari::RpcJson;
    if (node == nullptr || node->GetType() != Json::CJsonNode::JSON_OBJECT)
        return false;
    const Json::CJsonNode* backend = Member(node, "StoreBackEnd");
    if (backend == nullptr)
        return false;
    if (!ReadStoreBackend(backend, purchase.storeBackend))
    {
        CLog::Warning("Store: pending purchase '%s' in %s names an unknown store backend; dropped",
                      AsText(Member(node, "TransactionId")), StoreManager::PENDING_RECEIPTS_FILENAME);
        return false;
    }
    // Members of the other stores stay empty texts, never null.
    for (CString* text :
         {&purchase.currency, &purchase.receipt, &purchase.signature, &purchase.purchaseToken, &purchase.amazonUserId})
        text->Set("");
    purchase.packageType = ReadInt(node, "ProductPackageId");
    ReadText(node, "productId", purchase.productId);
    // Has to mirror WritePurchase: an App Store entry carries price, currency and receipt, a
    // Google Play entry receipt and signature, an Amazon entry token and user id.
    switch (purchase.storeBackend)
    {
    case CStore::STORE_BACKEND_APP_STORE:
        purchase.cents = ReadInt64(node, "PriceCents");
        ReadText(node, "Currency", purchase.currency);
        ReadText(node, "Receipt", purchase.receipt);
        break;
    case CStore::STORE_BACKEND_GOOGLE_PLAY:
        ReadText(node, "Receipt", purchase.receipt);
        ReadText(node, "Signature", purchase.signature);
        break;
    case CStore::STORE_BACKEND_AMAZON:
        ReadText(node, "PurchaseToken", purchase.purchaseToken);
        ReadText(node, "AmazonUserId", purchase.amazonUserId);
        break;
    }
    ReadText(node, "TransactionId", purchase.transactionId);
    ReadText(node, "Placement", purchase.placement);
    return true;
}

void WritePurchase(const SPendingPurchaseData& purchase, Json::CJsonNode& node)
{
    node.AddObjectValue("ProductPackageId", purchase.packageType);
    node.AddObjectValue("productId", Text(purchase.productId.Get()));
    if (purchase.storeBackend == CStore::STORE_BACKEND_APP_STORE)
    {
        node.AddObjectValue("PriceCents", purchase.cents);
        node.AddObjectValue("Currency", Text(purchase.currency.Get()));
    }
    if (purchase.storeBackend == CStore::STORE_BACKEND_APP_STORE ||
        purchase.storeBackend == CStore::STORE_BACKEND_GOOGLE_PLAY)
        node.AddObjectValue("Receipt", Text(purchase.receipt.Get()));
    if (purchase.storeBackend == CStore::STORE_BACKEND_GOOGLE_PLAY)
        node.AddObjectValue("Signature", Text(purchase.signature.Get()));
    if (purchase.storeBackend == CStore::STORE_BACKEND_AMAZON)
    {
        node.AddObjectValue("PurchaseToken", Text(purchase.purchaseToken.Get()));
        node.AddObjectValue("AmazonUserId", Text(purchase.amazonUserId.Get()));
    }
    node.AddObjectValue("TransactionId", Text(purchase.transactionId.Get()));
    node.AddObjectValue("Placement", Text(purchase.placement.Get()));
    // Kept as a number, so the enumerator values are part of the file format: renumbering them
    // would make purchases already on disk read as another store's.
    node.AddObjectValue("StoreBackEnd", static_cast<int>(purchase.storeBackend));
}
} // namespace

// Stores references and starts nothing, so the objects handed in have to outlive the manager. A
// null publicKey selects the one built into GrellStoreConstants.
StoreManager::StoreManager(Vedozorari::IInstallIdProvider& installIds, Vedozorari::ISignInSourceProvider& signInSources,
                           Vedozorari::ICoreUserIdProvider& coreUserIds, Vedozorari::ITimeProvider& time,
                           Vedozorari::AppProductApi& api, const Vedozorari::SRpcData& rpcData, IFileSystem& fileSystem,
                           EPlatform platform, IStoreManagerListener& listener, IPlatformProxy*,
                           const Vedozorari::IPersistenceManager& persistence, bool test, const char* publicKey)
    : installIds(installIds)
    , signInSources(signInSources)
    , coreUserIds(coreUserIds)
    , time(time)
    , api(api)
    , rpcData(rpcData)
    , fileSystem(fileSystem)
    , platform(platform)
    , listener(listener)
    , purchaseRunning(false)
    , purchaseType(0)
    , persistence(persistence)
    , lastReceiptCheck(0)
    , resendInterval(PENDING_RECEIPTS_INITIAL_RESEND_INTERVAL_IN_MS)
    , lastProductListCheck(0)
    , test(test)
    , publicKey(publicKey != nullptr ? publicKey : GrellStoreConstants::GooglePlayBase64PublicKey)
{
}

// The pending purchases and the placement go first, then the tracker, and the store last.
StoreManager::~StoreManager()
{
    pending.Clear();
    tracker = nullptr;
    store = nullptr;
}

void StoreManager::Initialize()
{
    CVector<Vedozorari::SProductDefinition> trackerDefinitions;
    CVector<SProductDefinition> storeDefinitions;
    for (int i = 0; i < GrellStoreConstants::PRODUCT_COUNT; ++i)
    {
        trackerDefinitions.PushBack(GrellStoreConstants::vedozorariProductDefinitions[i]);
        storeDefinitions.PushBack(GrellStoreConstants::productDefinitions[i]);
    }
    // Built before the store, whose callback list below takes the tracker's raw pointer.
    tracker = new Vedozorari::CStoreTracker(trackerDefinitions, coreUserIds, installIds, signInSources, api, rpcData,
                                            time, test);
    // The manager hears every store event before the tracker.
    CVector<IStoreCallback*> callbacks;
    callbacks.PushBack(this);
    callbacks.PushBack(tracker.Get());
    // Releases an earlier store before the new one is constructed; assigning directly would have
    // both alive for a moment.
    store = nullptr;
    store = new CStore(fileSystem.GetHomeDirectory(), callbacks, storeDefinitions, platform, publicKey.Get(),
                       SUB_PLATFORM_DEFAULT);
    store->RequestOnlineProductList();
    LoadPendingPurchases();
}

void StoreManager::Update(const CTimer& timer)
{
    if (store.Get() == nullptr)
        return;
    // Milliseconds go through 64 bits because converting a double too large for unsigned int is
    // undefined, while narrowing an integer wraps. Differences stay right across the wrap after
    // about 49.7 days: last 4294967000 and now 704 give 1000.
    const unsigned int now = static_cast<unsigned int>(static_cast<unsigned long long>(timer.GetTime() * 1000.0));
    if (now - lastProductListCheck >= PRODUCT_LIST_CHECK_INTERVAL_IN_MS)
    {
        lastProductListCheck = now;
        // Requests are repeated until the list reaches state 2.
        if (store->GetProductListState() != 2)
            store->RequestOnlineProductList();
    }
    // The interval doubles at each check, whether or not a purchase is pending: with a start of,
    // say, 60000 ms, the checks follow after gaps of 60000, 120000 and 240000.
    if (now - lastReceiptCheck > resendInterval)
    {
        // Doubles without bound, but stops short of wrapping to a tiny interval.
        if (resendInterval <= UINT_MAX / 2)
            resendInterval *= 2;
        lastReceiptCheck = now;
        CheckPendingProductReceipt();
    }
    store->Update();
}

void StoreManager::PurchaseFromStore(Vedozorari::ProductPackageType type, const char* placement)
{
    // A receipt still pending blocks new purchases just as a running one does, until
    // ClearPendingProductReceipt has emptied the list.
    if (purchaseRunning || pending.GetSize() > 0)
    {
        // A refused request also releases the running mark, so the next request is accepted.
        purchaseRunning = false;
        listener.OnStorePurchaseFailedWithError(type);
        return;
    }
    // Mark, type and placement are set before the store is asked, so a callback arriving inside
    // Purchase already finds them.
    purchaseRunning = true;
    purchaseType = type;
    this->placement.Set(Text(placement));
    const char* productId = GrellStoreConstants::GetProductId(type);
    CProduct* product = productId != nullptr && store.Get() != nullptr ? store->GetProduct(productId) : nullptr;
    // When Purchase accepts, the outcome comes through the On callbacks; an unknown or unverified
    // product or a refusal fails right here.
    if (product != nullptr && product->IsVerified() && store->Purchase(productId))
        return;
    purchaseRunning = false;
    listener.OnStorePurchaseFailedWithError(type);
}

// Before Initialize there is no store: no products, no list.
const CProduct* StoreManager::GetProduct(const char* productId) const
{
    return store.Get() != nullptr ? store->GetProduct(productId) : nullptr;
}

int StoreManager::GetProductListState() const { return store.Get() != nullptr ? store->GetProductListState() : 0; }

// Leaves type unchanged on false; the callbacks below then fall back on purchaseType.
bool StoreManager::GetPackageType(const CProduct* product, Vedozorari::ProductPackageType& type) const
{
    if (product != nullptr && GrellStoreConstants::GetPackageType(product->GetProductId(), type))
        return true;
    CLog::Error("Store: an event for product \"%s\", which is not sold here",
                product != nullptr ? Text(product->GetProductId()) : "");
    return false;
}

// An event for an unknown product is reported under the type being bought, and goes no further if
// no purchase was running. The running mark is cleared before the listener is called, so a
// purchase the listener starts from inside the call is not refused as a second one.
void StoreManager::OnPurchaseFailedWithError(const CProduct* product, int)
{
    const bool wasRunning = purchaseRunning;
    purchaseRunning = false;
    Vedozorari::ProductPackageType type = 0;
    if (GetPackageType(product, type))
        listener.OnStorePurchaseFailedWithError(type);
    else if (wasRunning)
        listener.OnStorePurchaseFailedWithError(purchaseType);
}

// Same steps and same fallback as a failure, but reported as canceled.
void StoreManager::OnPurchaseCanceled(const CProduct* product)
{
    const bool wasRunning = purchaseRunning;
    purchaseRunning = false;
    Vedozorari::ProductPackageType type = 0;
    if (GetPackageType(product, type))
        listener.OnStorePurchaseCanceled(type);
    else if (wasRunning)
        listener.OnStorePurchaseCanceled(purchaseType);
}

void StoreManager::OnPurchaseCompleted(const CProduct* product, const char* receipt, unsigned int,
                                       const char* signature, const char* transactionId,
                                       const CAmazonPurchase* amazonPurchase)
{
    const bool wasRunning = purchaseRunning;
    purchaseRunning = false;
    Vedozorari::ProductPackageType type = 0;
    if (!GetPackageType(product, type))
    {
        // Nothing the backend could deliver for it; the running purchase, if any, ends.
        if (wasRunning)
            listener.OnStorePurchaseFailedWithError(purchaseType);
        return;
    }
    // The same transaction offered again (its run ended before the store finished it) is the
    // receipt already kept, not another one.
    for (const SP<SPendingPurchaseData>& kept : pending)
    {
        // Entries without a transaction id are not taken for duplicates of one another: two
        // purchases with empty ids are both kept.
        if (transactionId != nullptr && transactionId[0] != '\0' &&
            std::strcmp(Text(kept->transactionId.Get()), transactionId) == 0)
        {
            // Holds its own reference because the listener may clear the entry from the list; the
            // return keeps the loop from touching the changed vector.
            const SP<SPendingPurchaseData> offered = kept;
            listener.OnStorePurchaseCompleted(offered);
            return;
        }
    }
    SP<SPendingPurchaseData> purchase(new SPendingPurchaseData());
    purchase->productId.Set(product->GetProductId());
    purchase->cents = Vedozorari::CStoreTracker::GetCents(product->GetPrice());
    purchase->currency.Set(Text(product->GetCurrencyCode()));
    purchase->receipt.Set(Text(receipt));
    purchase->signature.Set(Text(signature));
    purchase->purchaseToken.Set(amazonPurchase != nullptr ? Text(amazonPurchase->purchaseToken.Get()) : "");
    purchase->amazonUserId.Set(amazonPurchase != nullptr ? Text(amazonPurchase->userId.Get()) : "");
    purchase->packageType = type;
    purchase->transactionId.Set(Text(transactionId));
    // The placement belongs to the purchase started here; one the store delivers unasked, for
    // example left over from an earlier run, has none.
    purchase->placement.Set(wasRunning ? Text(placement.Get()) : "unknown");
    // Remembered because CheckPendingProductReceipt offers a purchase only under the store it was
    // made in, and WritePurchase chooses its members by it.
    purchase->storeBackend = store->GetStoreBackend();
    // Queued behind any purchase still waiting, and on disk before anyone hears of it: an
    // earlier paid receipt is never replaced, and a crash from here on loses nothing.
    pending.PushBack(purchase);
    SavePendingPurchases();
    listener.OnStorePurchaseCompleted(purchase);
}

// Offers the first pending purchase of the current store and stops; later ones wait until it is
// cleared. The entry stays queued, so an offer that leads nowhere is repeated by Update.
void StoreManager::CheckPendingProductReceipt()
{
    if (store.Get() == nullptr)
        return;
    const CStore::EStoreBackend backend = store->GetStoreBackend();
    for (const SP<SPendingPurchaseData>& purchase : pending)
    {
        if (purchase->storeBackend == backend)
        {
            // Copied: the listener may clear it at once.
            const SP<SPendingPurchaseData> offered = purchase;
            listener.OnStorePurchaseCompleted(offered);
            return;
        }
    }
}

void StoreManager::ClearPendingProductReceipt(const char* transactionId)
{
    for (int i = 0; i < pending.GetSize(); ++i)
    {
        // A null id matches nothing, whereas an empty one matches the first entry kept without an
        // id.
        if (transactionId != nullptr && std::strcmp(Text(pending[i]->transactionId.Get()), transactionId) == 0)
        {
            pending.RemoveElement(i);
            // The slot past the end still holds a copy; release it now.
            pending.GetData()[pending.GetSize()] = SP<SPendingPurchaseData>();
            // The shortened list is written even when it is empty; otherwise the cleared purchase
            // would return from disk at the next start.
            SavePendingPurchases();
            return;
        }
    }
    CLog::Warning("Store: no pending purchase with the transaction id to clear");
}

// False means unreadable text, and purchases is then empty. Entries that ReadPurchase refuses are
// left out without failing the rest: three objects of which one names no store backend give two
// purchases and true.
bool StoreManager::ReadPendingPurchases(const char* text, size_t length, CVector<SP<SPendingPurchaseData>>& purchases)
{
    purchases.Clear();
    // The reader takes the length as an int, hence the upper limit of 2147483647.
    if (text == nullptr || length == 0 || length > 0x7fffffff)
        return false;
    Json::CJsonParser parser;
    Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text), static_cast<int>(length));
    const Json::CJsonNode* root = parser.IsValid() ? parser.GetRoot() : nullptr;
    if (root == nullptr)
        return false;
    if (root->GetType() == Json::CJsonNode::JSON_OBJECT)
    {
        // One purchase, as a single pending purchase was kept, or "{}" for none.
        SP<SPendingPurchaseData> purchase(new SPendingPurchaseData());
        if (ReadPurchase(root, *purchase))
            purchases.PushBack(purchase);
        // True even if nothing was added, so an empty object counts as a valid file with no
        // purchases.
        return true;
    }
    if (root->GetType() != Json::CJsonNode::JSON_ARRAY)
        return false;
    for (const Json::CJsonNode* element : *root->GetArray())
    {
        SP<SPendingPurchaseData> purchase(new SPendingPurchaseData());
        if (ReadPurchase(element, *purchase))
            purchases.PushBack(purchase);
    }
    return true;
}

// Writes an array even for a single purchase. AddArrayValue appends an object to root, and
// WritePurchase fills it in place.
std::string StoreManager::WritePendingPurchases(const CVector<SP<SPendingPurchaseData>>& purchases)
{
    Json::CJsonNode root(Json::CJsonNode::JSON_ARRAY);
    for (const SP<SPendingPurchaseData>& purchase : purchases)
        WritePurchase(*purchase, *root.AddArrayValue(Json::CJsonNode::JSON_OBJECT));
    return Json::CJsonEncoder::Encode(root);
}

void StoreManager::LoadPendingPurchases()
{
    pending.Clear();
    std::string text;
    // The text is looked up under the core user id. A missing or empty file simply means no
    // pending purchases and is not logged here.
    if (!persistence.LoadText(PENDING_RECEIPTS_FILENAME, text, coreUserIds.GetCoreUserId()) || text.empty())
        return;
    if (!ReadPendingPurchases(text.data(), text.size(), pending))
        CLog::Error("Store: %s is malformed; no pending purchases", PENDING_RECEIPTS_FILENAME);
}

// Rewrites the whole list. A failed write is only logged; the purchases stay in memory and the
// next save tries all of them again.
void StoreManager::SavePendingPurchases() const
{
    const std::string text = WritePendingPurchases(pending);
    if (text.empty() || !persistence.SaveText(PENDING_RECEIPTS_FILENAME, text.c_str(),
                                              static_cast<unsigned int>(text.size()), coreUserIds.GetCoreUserId()))
        CLog::Error("Store: could not write %s", PENDING_RECEIPTS_FILENAME);
}
