#pragma once
// The product packages the game sells and their purchases against the backend: with the
// platform's currencies (completed offline from the built-in catalogue when there is no
// session to buy with) or with a platform-store receipt that the backend validates. With a
// purchase ledger, a purchase whose answer was lost is settled by balance reads, and a store
// validation whose answer was lost is sent again, within a bounded time; what stays unknown
// is reported unsettled and delivered once a later read or validation shows it charged. The
// server's list survives restarts in "products.dat"; without one the built-in list is
// current. One purchase and one list refresh run at a time.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "vedozorari-clientapi/product/AppProductApi.h"
#include "vedozorari-common/items/ItemType.h"
#include "vedozorari/currency/IVirtualCurrencyPurchaseLedgerListener.h"
#include "vedozorari/product/CProductPackage.h"
#include "vedozorari/product/IPurchaseListener.h"

#include <cstddef>

namespace Vedozorari
{
class ICoreUserIdProvider;
class IInstallIdProvider;
class IPersistenceManager;
class IProductListRefreshListener;
class ISignInSourceProvider;
class ITimeProvider;
class IVirtualCurrencyOfflineTransactionHandler;
class IVirtualCurrencyPurchaseLedger;
struct SRpcData;

class CProductManager : private IVirtualCurrencyPurchaseLedgerListener,
                        private IAppProductApiGetAllProductPackagesResponseListener,
                        private IAppProductApiPurchasedInStoreResponseListener,
                        private IAppProductApiPurchaseFromVornResponseListener
{
public:
    static const char* const mFileName;
    // Validations sent for one store receipt while answers are lost: the first, then again
    // after 1, 2, 4 s of the game's clock (the backend answers "already_validated" for one it
    // credited).
    static const int VALIDATION_TRIES = 4;
    // Seconds from the first lost answer after which the receipt is reported unsettled (being
    // checked), even with a validation still on its way; it stays pending for the next
    // synchronisation, and a late answer that credited it still completes it.
    static const int VALIDATION_SETTLE_SECONDS = 10;

    // The API, the endpoint and the providers are borrowed. Loads "products.dat" at once.
    CProductManager(IProductListRefreshListener& refreshListener, IPurchaseListener& purchaseListener,
                    IVirtualCurrencyOfflineTransactionHandler& offlineHandler,
                    const CVector<CProductPackage>& offlinePackages, AppProductApi& api, const SRpcData& rpcData,
                    const IPersistenceManager& persistence, IInstallIdProvider& installIds,
                    ICoreUserIdProvider& coreUserIds, ISignInSourceProvider& signInSources, ITimeProvider& time,
                    bool test);
    CProductManager(const CProductManager&) = delete;
    CProductManager& operator=(const CProductManager&) = delete;

    void RefreshProductList();
    // The server's list when it holds a package, else the built-in one.
    const CVector<CProductPackage>& GetProductPackages() const;
    const CProductPackage* GetProductPackage(ProductPackageType type) const;
    // The current list's package, only for types the built-in list carries too.
    const CProductPackage* GetOfflineProductPackage(ProductPackageType type) const;

    void PurchaseFromVorn(ProductPackageType type, VirtualCurrency currency, const char* placement,
                          long long coreUserId);
    void PurchaseWithAppleAppStoreReceipt(ProductPackageType type, const char* productId, long long cents,
                                          const char* currency, const char* receipt, const char* transactionId,
                                          const char* placement);
    void PurchaseWithGooglePlayReceipt(ProductPackageType type, const char* productId, const char* receipt,
                                       const char* signature, const char* transactionId, const char* placement);
    void PurchaseWithAmazonAppStoreReceipt(ProductPackageType type, const char* productId, const char* purchaseToken,
                                           const char* amazonUserId, const char* transactionId, const char* placement);
    void ClearProductListCache();
    // Every frame, with the game's clock in milliseconds: sends a lost validation again when its
    // time comes, and ends its wait past the bound. The waits run on this clock, not the wall
    // clock, so that they last as many frames however fast the frames are drawn.
    void Update(unsigned int nowMs);

    bool IsPurchaseRunning() const { return purchaseRunning; }
    // The transaction of the receipt last sent for validation; empty or null before any.
    const char* GetValidationTransactionId() const { return validationTransactionId.Get(); }
    // Borrowed; this manager becomes its listener. Null: purchases are not kept for settling.
    void SetPurchaseLedger(IVirtualCurrencyPurchaseLedger* ledger);

    // Reads the text of "products.dat"; false, with the list emptied, when it is not an array or
    // an element lacks a list price. Exposed for fuzzing.
    static bool ReadProductList(const char* text, size_t length, CVector<CProductPackage>& packages);

private:
    void OnLostPurchaseSettled(int ticket, ProductPackageType type, bool booked, int hardPaid, int softPaid) override;
    bool IsPurchaseDelivered(int ticket, ProductPackageType type) override;
    void OnLostPurchasesUnsettled() override;
    void onGetAllProductPackagesSuccess(int requestId, const CVector<AppDisplayProductPackage>& result) override;
    void onGetAllProductPackagesFailed(int requestId, const SRpcError& error) override;
    void onPurchasedInStoreSuccess(int requestId, const AppPurchaseResponse& result) override;
    void onPurchasedInStoreFailed(int requestId, const SRpcError& error) override;
    void onPurchaseFromVornSuccess(int requestId, const AppPurchaseResponse& result) override;
    void onPurchaseFromVornFailed(int requestId, const SRpcError& error) override;

    void PurchaseWithReceipt(ProductPackageType type, const ExternalStoreReceiptPayloadDTO& receipt,
                             const char* transactionId, const char* placement);
    void CompletePurchase(const AppPurchaseResponse& result);
    void SendValidation();
    // A validation's answer, lost or not, ends its call.
    void EndValidationCall();
    void CompleteOffline();
    // The listener hears first: a purchase asked for from inside the callback is refused.
    void Report(const IPurchaseListener::SPurchaseResult& result);
    void LoadProductList();
    void SaveProductList() const;

    IProductListRefreshListener& refreshListener;
    IPurchaseListener& purchaseListener;
    IVirtualCurrencyOfflineTransactionHandler& offlineHandler;
    CVector<CProductPackage> offlinePackages;
    AppProductApi& api;
    const SRpcData& rpcData;
    const IPersistenceManager& persistence;
    IInstallIdProvider& installIds;
    ICoreUserIdProvider& coreUserIds;
    ISignInSourceProvider& signInSources;
    ITimeProvider& time;
    bool test;
    bool refreshRunning;
    bool purchaseRunning;
    ProductPackageType purchaseType;
    CString placement;
    long long purchaseCoreUserId;
    long long purchaseTime;
    CVector<CProductPackage> serverPackages;
    IVirtualCurrencyPurchaseLedger* ledger = nullptr;
    // The running purchase's ticket in the ledger; 0 when it is not kept there.
    int purchaseTicket = 0;
    // The whole units it was kept as charging.
    int purchaseHardPaid = 0;
    int purchaseSoftPaid = 0;
    // The running purchase lost its answer and waits for a read of the balances; its ticket.
    bool purchaseUnsettled = false;
    int unsettledTicket = 0;
    bool validationKept = false;
    // The running validation, kept to be sent again when its answer is lost.
    ExternalStoreReceiptPayloadDTO validationReceipt;
    CString validationTransactionId;
    CString validationPlacement;
    bool validationInFlight = false;
    int validationTries = 0;
    // The game's clock at the last Update, in milliseconds.
    long long clockMs = 0;
    // When the next try goes, and when the wait ends, on that clock; 0: none.
    long long validationRetryAt = 0;
    long long validationDeadline = 0;
    // Validations on their way whose purchase was already reported unsettled: a credit they
    // answer goes to the listener as a purchase kept from before.
    int staleValidations = 0;
};
} // namespace Vedozorari
