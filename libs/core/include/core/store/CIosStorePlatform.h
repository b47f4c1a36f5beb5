#pragma once
// The platform side of the store backend: sends product requests and payments to the payment
// queue and lets it run once per frame. Here the queue is the local store.

#include "core/base/CAutoPointer.h"
#include "core/containers/CVector.h"

class CLocalStoreHandler;
class IIosStorePlatformCallback;

class CIosStorePlatform
{
public:
    // Transactions reach the callback only from Update.
    CIosStorePlatform(IIosStorePlatformCallback* callback, const char* directory);
    ~CIosStorePlatform();
    CIosStorePlatform(const CIosStorePlatform&) = delete;
    CIosStorePlatform& operator=(const CIosStorePlatform&) = delete;

    static bool CanMakePayments();
    void RequestOnlineProductList(const CVector<const char*>& productIds);
    void BuyProduct(const char* productId);
    void Update();

private:
    CAutoPointer<CLocalStoreHandler> handler;
};
