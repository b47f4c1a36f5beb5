#pragma once
// What the platform's payment queue reports to the store backend, by product id: product
// details, the end of a product request, and transactions.

class IIosStorePlatformCallback
{
public:
    virtual ~IIosStorePlatformCallback() {}

    virtual void ProductRequestResponseReceived(const char* productId, const char* title, const char* description,
                                                const char* priceText, float price, const char* currencyCode) = 0;
    // Every product the store knows has been reported.
    virtual void ProductRequestResponseReceived() = 0;
    virtual void ProductRequestResponseFailedWithError(int error) = 0;
    virtual void RestoreFinished() = 0;
    virtual void RestoreFailed() = 0;
    virtual void PurchaseFailedWithError(const char* productId, int error) = 0;
    virtual void PurchaseCancelled(const char* productId) = 0;
    // The transaction is finished when this returns: whatever must survive has to be on disk.
    virtual void PurchaseCompleted(const char* productId, const char* receipt, unsigned int receiptLength,
                                   const char* transactionId) = 0;
    virtual void RestoreCompleted(const char* productId, const char* receipt, unsigned int receiptLength,
                                  const char* transactionId) = 0;
};
