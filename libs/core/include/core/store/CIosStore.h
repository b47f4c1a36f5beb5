#pragma once
// The store backend: owns the products, tracks the product request and the purchase in flight,
// and turns the payment queue's transactions, which name products by id, into calls on CStore.
// A purchase that completes before its product is verified is kept, on disk as well, and
// delivered once the product's details arrive, after a restart too.

#include "core/base/CAutoPointer.h"
#include "core/containers/CVector.h"
#include "core/store/IIosStorePlatformCallback.h"
#include "core/store/SProductDefinition.h"
#include "core/strings/CString.h"

class CIosStorePlatform;
class CProduct;
class IIosStoreCallback;

class CIosStore : private IIosStorePlatformCallback
{
public:
    enum ERequestState
    {
        REQUEST_NOT_LOADED = 0,
        REQUEST_IN_FLIGHT = 1,
        REQUEST_ALL_VERIFIED = 2,
    };

    enum EPurchaseState
    {
        PURCHASE_NONE = 0,
        PURCHASE_PURCHASING = 1,
        PURCHASE_COMPLETED = 2,
        PURCHASE_FAILED = 3,
        PURCHASE_CANCELLED = 4,
    };

    // Completed purchases of products not yet verified, kept until they are.
    static const char* const KEPT_FILENAME;

    // The directory ends in "/"; kept purchases of an earlier run are read from it at once.
    CIosStore(const CVector<SProductDefinition>& definitions, IIosStoreCallback* callback, const char* directory);
    ~CIosStore() override;
    CIosStore(const CIosStore&) = delete;
    CIosStore& operator=(const CIosStore&) = delete;

    void RequestOnlineProductList();
    bool BuyProduct(CProduct* product);
    bool CanStartPurchase(CProduct* product) const;
    void Update();
    CProduct* GetProductById(const char* productId) const;

    int GetRequestState() const { return requestState; }
    int GetPurchaseState() const { return purchaseState; }
    int GetKeptPurchaseCount() const { return keptPurchases.GetSize(); }

    // Reads kept purchases from bytes; false for anything malformed (what was read before
    // stays). Exposed for the fuzzing of the file.
    bool LoadKeptPurchases(const unsigned char* data, unsigned int size);

    class CPurchase
    {
    public:
        CString productId;
        CString receipt;
        unsigned int receiptLength = 0;
        CString transactionId;
    };

private:
    void ProductRequestResponseReceived(const char* productId, const char* title, const char* description,
                                        const char* priceText, float price, const char* currencyCode) override;
    void ProductRequestResponseReceived() override;
    void ProductRequestResponseFailedWithError(int error) override;
    void RestoreFinished() override;
    void RestoreFailed() override;
    void PurchaseFailedWithError(const char* productId, int error) override;
    void PurchaseCancelled(const char* productId) override;
    void PurchaseCompleted(const char* productId, const char* receipt, unsigned int receiptLength,
                           const char* transactionId) override;
    void RestoreCompleted(const char* productId, const char* receipt, unsigned int receiptLength,
                          const char* transactionId) override;

    // A known product whose details have arrived, else null.
    CProduct* GetVerifiedProduct(const char* productId) const;
    void ClearKeptPurchases();
    void LoadKeptPurchasesFile();
    void SaveKeptPurchases() const;

    CVector<CProduct*> products;
    int requestState;
    int purchaseState;
    IIosStoreCallback* callback;
    CString purchasingId;
    CVector<CPurchase*> keptPurchases;
    CString keptPath;
    // Last, so that it goes first: no transaction arrives while the rest is torn down.
    CAutoPointer<CIosStorePlatform> platform;
};
