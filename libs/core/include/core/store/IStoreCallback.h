#pragma once
// A listener of the engine store: hears of every purchase from start to end. Calls arrive on
// the main thread, from CStore::Update or the purchase call itself.

// Named from the global namespace: a file that uses the backend client's namespace has a
// CProduct of its own in sight.
class CProduct;
struct CAmazonPurchase;

class IStoreCallback
{
public:
    virtual ~IStoreCallback() {}

    virtual void OnPurchaseStart(const ::CProduct* product) = 0;
    // Code 0 also reports a receipt that was delivered before.
    virtual void OnPurchaseFailedWithError(const ::CProduct* product, int error) = 0;
    virtual void OnPurchaseCanceled(const ::CProduct* product) = 0;
    // The receipt is Base64 text; its length is the byte length before encoding. Signature and
    // Amazon purchase are null on this platform.
    virtual void OnPurchaseCompleted(const ::CProduct* product, const char* receipt, unsigned int receiptLength,
                                     const char* signature, const char* transactionId,
                                     const CAmazonPurchase* amazonPurchase) = 0;
    virtual void OnPurchaseRestored(const ::CProduct* product, const char* receipt, unsigned int receiptLength,
                                    const char* signature, const char* transactionId) = 0;
    virtual void OnRestoreFinished() = 0;
    virtual void OnRestoreFailed() = 0;
};
