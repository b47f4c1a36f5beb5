#pragma once
// What the store backend reports to CStore: product-list answers and the ends of purchases of
// known, verified products.

class CProduct;

class IIosStoreCallback
{
public:
    virtual ~IIosStoreCallback() {}

    virtual void ProductRequestResponseReceived() = 0;
    virtual void ProductRequestResponseFailedWithError(int error) = 0;
    virtual void PurchaseFailedWithError(CProduct* product, int error) = 0;
    virtual void PurchaseCancelled(CProduct* product) = 0;
    virtual void PurchaseCompleted(CProduct* product, const char* receipt, unsigned int receiptLength,
                                   const char* transactionId) = 0;
    virtual void PurchaseRestored(CProduct* product, const char* receipt, unsigned int receiptLength,
                                  const char* transactionId) = 0;
    virtual void RestoreFinished() = 0;
    virtual void RestoreFailed() = 0;
};
