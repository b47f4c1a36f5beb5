#pragma once
// Hears how store purchases end; a completed purchase is offered again until it is cleared.

#include "core/base/SP.h"
#include "vedozorari/product/CProductPackage.h"

struct SPendingPurchaseData;

class IStoreManagerListener
{
public:
    virtual ~IStoreManagerListener() {}
    virtual void OnStorePurchaseFailedWithError(Vedozorari::ProductPackageType type) = 0;
    virtual void OnStorePurchaseCanceled(Vedozorari::ProductPackageType type) = 0;
    virtual void OnStorePurchaseCompleted(SP<SPendingPurchaseData> purchase) = 0;
};
