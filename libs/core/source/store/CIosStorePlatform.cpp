/*
 * Forwards the store's calls to a local handler that answers through the given callback; payments
 * are always reported as possible, and answers depend on Update being called regularly.
 */
#include "core/store/CIosStorePlatform.h"

#include "core/store/CLocalStoreHandler.h"

CIosStorePlatform::CIosStorePlatform(IIosStorePlatformCallback* callback, const char* directory)
    : handler(new CLocalStoreHandler(callback, directory))
{
}

CIosStorePlatform::~CIosStorePlatform() {}

bool CIosStorePlatform::CanMakePayments() { return true; }

void CIosStorePlatform::RequestOnlineProductList(const CVector<const char*>& productIds)
{
    handler->RequestOnlineProductData(productIds);
}

void CIosStorePlatform::BuyProduct(const char* productId) { handler->BuyProduct(productId); }

void CIosStorePlatform::Update() { handler->Update(); }
