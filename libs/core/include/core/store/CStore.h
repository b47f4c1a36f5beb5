#pragma once
// The engine's in-app store, the one object the game talks to: it asks the backend for the
// products' details, starts purchases, fans every purchase event out to the listeners, and
// keeps the receipts it has delivered on disk so that no receipt is delivered twice.

#include "core/base/CAutoPointer.h"
#include "core/containers/CVector.h"
#include "core/platform/EPlatform.h"
#include "core/store/CPurchases.h"
#include "core/store/IIosStoreCallback.h"
#include "core/store/SProductDefinition.h"
#include "core/strings/CString.h"

#include <cstdint>

class CIosStore;
class CProduct;
class CStoreCallbackList;
class IStoreCallback;

enum ESubPlatform
{
    SUB_PLATFORM_DEFAULT = 0,
    SUB_PLATFORM_AMAZON = 1,
};

class CStore : private IIosStoreCallback
{
public:
    enum EStoreBackend
    {
        STORE_BACKEND_APP_STORE = 0,
        STORE_BACKEND_GOOGLE_PLAY = 1,
        STORE_BACKEND_AMAZON = 2,
    };

    // The store's file names inside its directory.
    static const char* const mFilename;
    static const char* const mBackupFilename;

    // The id of a purchase in flight on a store that finishes purchases on the next start.
    class CSavedStoreState
    {
    public:
        static const char* const mStateFilename;

        // Reads the state at once.
        explicit CSavedStoreState(const char* directory);

        // A short or unreadable file leaves the state as it is.
        void Load();
        // Replaces the file atomically, readable by the user only.
        void Save() const;
        // Reads bytes in the file's layout: the state, the id's length without terminator and
        // the id. False for a short file, leaving the state as it was.
        bool Read(const unsigned char* data, unsigned int size);

        int GetState() const { return state; }
        const char* GetProductId() const { return productId.Get(); }
        void Set(int newState, const char* newProductId);

    private:
        CString directory;
        int state;
        CString productId;
    };

    // The directory ends in "/" (the documents folder). Listeners are borrowed and called in the
    // given order. This platform has one backend, the local store, whatever the platform values;
    // the verification key checks other stores' signatures and goes unused here.
    CStore(const char* directory, const CVector<IStoreCallback*>& callbacks,
           const CVector<SProductDefinition>& products, EPlatform platform, const char* verificationKey,
           ESubPlatform subPlatform);
    ~CStore() override;
    CStore(const CStore&) = delete;
    CStore& operator=(const CStore&) = delete;

    // Asks for the products' details unless every product is verified, or a request is in
    // flight and was sent less than 800 ms ago.
    void RequestOnlineProductList();
    // 0 not loaded, 1 request in flight, 2 every product verified.
    int GetProductListState() const;
    CProduct* GetProduct(const char* productId) const;
    // True when a purchase was started (the listeners heard OnPurchaseStart).
    bool Purchase(const char* productId);
    // Once per frame: every answer of the backend arrives from here.
    void Update();
    EStoreBackend GetStoreBackend() const;

    const CPurchases& GetPurchases() const { return purchases; }
    const CSavedStoreState& GetSavedStoreState() const { return savedStoreState; }

private:
    void ProductRequestResponseReceived() override;
    void ProductRequestResponseFailedWithError(int error) override;
    void PurchaseFailedWithError(CProduct* product, int error) override;
    void PurchaseCancelled(CProduct* product) override;
    void PurchaseCompleted(CProduct* product, const char* receipt, unsigned int receiptLength,
                           const char* transactionId) override;
    void PurchaseRestored(CProduct* product, const char* receipt, unsigned int receiptLength,
                          const char* transactionId) override;
    void RestoreFinished() override;
    void RestoreFailed() override;

    void Initialize(const CVector<SProductDefinition>& products, EPlatform platform, const char* verificationKey,
                    ESubPlatform subPlatform);
    bool CanRefreshProductList() const;
    bool IsPurchasedAlready(const char* receipt) const;
    void LoadPurchases();
    void SaveReceipt(const char* productId, const char* receipt);
    CString GetPath(const char* filename) const;

    uint64_t refreshDeadline;
    CAutoPointer<CIosStore> iosStore;
    CAutoPointer<CStoreCallbackList> listeners;
    CPurchases purchases;
    CString directory;
    CSavedStoreState savedStoreState;
};
