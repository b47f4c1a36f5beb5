#pragma once
// Fans every store event out to a fixed list of listeners, first to last, in the order given
// at construction. The listeners are borrowed.

#include "core/containers/CVector.h"
#include "core/store/IStoreCallback.h"

class CStoreCallbackList : public IStoreCallback
{
public:
    explicit CStoreCallbackList(const CVector<IStoreCallback*>& callbacks);

    void OnPurchaseStart(const CProduct* product) override;
    void OnPurchaseFailedWithError(const CProduct* product, int error) override;
    void OnPurchaseCanceled(const CProduct* product) override;
    void OnPurchaseCompleted(const CProduct* product, const char* receipt, unsigned int receiptLength,
                             const char* signature, const char* transactionId,
                             const CAmazonPurchase* amazonPurchase) override;
    void OnPurchaseRestored(const CProduct* product, const char* receipt, unsigned int receiptLength,
                            const char* signature, const char* transactionId) override;
    void OnRestoreFinished() override;
    void OnRestoreFailed() override;

private:
    CVector<IStoreCallback*> callbacks;
};
