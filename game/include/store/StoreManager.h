#pragma once
// Drives the platform store for the five gold packages, one purchase at a time, and makes sure
// no paid purchase is lost before the backend has validated it: every completed purchase is
// queued in "pendingReceipts.dat" (per core user id) before anyone hears of it, and the oldest
// is offered to the listener again, at doubling intervals, until it is cleared by its
// transaction id.

#include "core/base/CAutoPointer.h"
#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/platform/EPlatform.h"
#include "core/store/IStoreCallback.h"
#include "core/strings/CString.h"
#include "derar/core/IDerar.h"
#include "store/GrellStoreConstants.h"
#include "store/SPendingPurchaseData.h"

#include <cstddef>
#include <string>

class CStore;
class CTimer;
class IFileSystem;
class IPlatformProxy;
class IStoreManagerListener;

namespace Vedozorari
{
class AppProductApi;
class CStoreTracker;
class ICoreUserIdProvider;
class IInstallIdProvider;
class IPersistenceManager;
class ISignInSourceProvider;
class ITimeProvider;
struct SRpcData;
} // namespace Vedozorari

class StoreManager : public Derar::IBaseManager, public IStoreCallback
{
public:
    static const char* const PENDING_RECEIPTS_FILENAME;
    static const unsigned int PENDING_RECEIPTS_INITIAL_RESEND_INTERVAL_IN_MS = 5000;
    static const unsigned int PRODUCT_LIST_CHECK_INTERVAL_IN_MS = 3001;

    // Everything is borrowed; the platform proxy is not kept. The public key is copied; null
    // takes the built-in one.
    StoreManager(Vedozorari::IInstallIdProvider& installIds, Vedozorari::ISignInSourceProvider& signInSources,
                 Vedozorari::ICoreUserIdProvider& coreUserIds, Vedozorari::ITimeProvider& time,
                 Vedozorari::AppProductApi& api, const Vedozorari::SRpcData& rpcData, IFileSystem& fileSystem,
                 EPlatform platform, IStoreManagerListener& listener, IPlatformProxy* platformProxy,
                 const Vedozorari::IPersistenceManager& persistence, bool test,
                 const char* publicKey = GrellStoreConstants::GooglePlayBase64PublicKey);
    ~StoreManager() override;
    StoreManager(const StoreManager&) = delete;
    StoreManager& operator=(const StoreManager&) = delete;

    // Makes the tracker and the store (the store calls this manager first, the tracker
    // second), asks for the product list and loads the pending purchases.
    void Initialize() override;
    void Update(const CTimer& timer);
    void PurchaseFromStore(Vedozorari::ProductPackageType type, const char* placement);
    const CProduct* GetProduct(const char* productId) const;
    // 2 once the product list is ready.
    int GetProductListState() const;
    // Offers the oldest pending purchase of the current store backend to the listener again.
    void CheckPendingProductReceipt();
    // Forgets the pending purchase with this transaction id, and only that one.
    void ClearPendingProductReceipt(const char* transactionId);

    int GetPendingPurchaseCount() const { return pending.GetSize(); }
    unsigned int GetResendInterval() const { return resendInterval; }

    void OnPurchaseStart(const CProduct*) override {}
    void OnPurchaseFailedWithError(const CProduct* product, int error) override;
    void OnPurchaseCanceled(const CProduct* product) override;
    void OnPurchaseCompleted(const CProduct* product, const char* receipt, unsigned int receiptLength,
                             const char* signature, const char* transactionId,
                             const CAmazonPurchase* amazonPurchase) override;
    void OnPurchaseRestored(const CProduct*, const char*, unsigned int, const char*, const char*) override {}
    void OnRestoreFinished() override {}
    void OnRestoreFailed() override {}

    // Reads the text of "pendingReceipts.dat": an array of purchases, one purchase object, or an
    // object without "StoreBackEnd" ("{}") for none. False, with the list emptied, when it is
    // none of these. Exposed for fuzzing.
    static bool ReadPendingPurchases(const char* text, size_t length, CVector<SP<SPendingPurchaseData>>& purchases);
    static std::string WritePendingPurchases(const CVector<SP<SPendingPurchaseData>>& purchases);

private:
    // The package of a store product; false, logged, for a product that is not ours.
    bool GetPackageType(const CProduct* product, Vedozorari::ProductPackageType& type) const;
    void LoadPendingPurchases();
    void SavePendingPurchases() const;

    CAutoPointer<CStore> store;
    CAutoPointer<Vedozorari::CStoreTracker> tracker;
    Vedozorari::IInstallIdProvider& installIds;
    Vedozorari::ISignInSourceProvider& signInSources;
    Vedozorari::ICoreUserIdProvider& coreUserIds;
    Vedozorari::ITimeProvider& time;
    Vedozorari::AppProductApi& api;
    const Vedozorari::SRpcData& rpcData;
    IFileSystem& fileSystem;
    EPlatform platform;
    IStoreManagerListener& listener;
    CString placement;
    bool purchaseRunning;
    Vedozorari::ProductPackageType purchaseType;
    const Vedozorari::IPersistenceManager& persistence;
    // Oldest first.
    CVector<SP<SPendingPurchaseData>> pending;
    unsigned int lastReceiptCheck;
    unsigned int resendInterval;
    unsigned int lastProductListCheck;
    bool test;
    CString publicKey;
};
