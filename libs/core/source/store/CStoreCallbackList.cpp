/*
 * Passes each store event on to the listeners, one after another in list order and within the same
 * call, so an event returns to the store only after the last listener has handled it. CStore
 * depends on this when it saves a receipt after OnPurchaseCompleted. The entries are called
 * without a null test, so the list must hold none, and no listener is deleted here.
 */
#include "core/store/CStoreCallbackList.h"

CStoreCallbackList::CStoreCallbackList(const CVector<IStoreCallback*>& callbacks) : callbacks(callbacks) {}

void CStoreCallbackList::OnPurchaseStart(const CProduct* product)
{
    for (int i = 0; i < callbacks.GetSize(); ++i)
        callbacks[i]->OnPurchaseStart(product);
}

void CStoreCallbackList::OnPurchaseFailedWithError(const CProduct* product, int error)
{
    for (int i = 0; i < callbacks.GetSize(); ++i)
        callbacks[i]->OnPurchaseFailedWithError(product, error);
}

void CStoreCallbackList::OnPurchaseCanceled(const CProduct* product)
{
    for (int i = 0; i < callbacks.GetSize(); ++i)
        callbacks[i]->OnPurchaseCanceled(product);
}

// Every listener receives the same pointers. CStore passes null for signature and amazonPurchase,
// so a listener must accept that.
void CStoreCallbackList::OnPurchaseCompleted(const CProduct* product, const char* receipt, unsigned int receiptLength,
                                             const char* signature, const char* transactionId,
                                             const CAmazonPurchase* amazonPurchase)
{
    for (int i = 0; i < callbacks.GetSize(); ++i)
        callbacks[i]->OnPurchaseCompleted(product, receipt, receiptLength, signature, transactionId, amazonPurchase);
}

// Has no amazonPurchase argument, unlike the completed event, and CStore passes a null signature
// here too.
void CStoreCallbackList::OnPurchaseRestored(const CProduct* product, const char* receipt, unsigned int receiptLength,
                                            const char* signature, const char* transactionId)
{
    for (int i = 0; i < callbacks.GetSize(); ++i)
        callbacks[i]->OnPurchaseRestored(product, receipt, receiptLength, signature, transactionId);
}

void CStoreCallbackList::OnRestoreFinished()
{
    for (int i = 0; i < callbacks.GetSize(); ++i)
        callbacks[i]->OnRestoreFinished();
}

void CStoreCallbackList::OnRestoreFailed()
{
    for (int i = 0; i < callbacks.GetSize(); ++i)
        callbacks[i]->OnRestoreFailed();
}
