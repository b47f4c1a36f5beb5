#pragma once
// Hears the result of every purchase of a product package, by either currency or the store.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "vedozorari/product/CProductPackage.h"

namespace Vedozorari
{
class IPurchaseListener
{
public:
    enum EPurchaseStatus
    {
        PURCHASE_STATUS_SUCCESS = 0,
        PURCHASE_STATUS_NOT_ENOUGH_MONEY = 1,
        PURCHASE_STATUS_FAILURE = 2,
        // A store receipt the backend had validated before: it credited the purchase then, so
        // the receipt is done with, and nothing is delivered twice.
        PURCHASE_STATUS_ALREADY_VALIDATED = 3,
    };

    struct SPurchaseResult
    {
        SPurchaseResult(EPurchaseStatus status, ProductPackageType type) : status(status), type(type) {}
        SPurchaseResult(EPurchaseStatus status, ProductPackageType type, const CVector<long long>& items)
            : status(status), type(type), items(items)
        {
        }
        SPurchaseResult(EPurchaseStatus status, ProductPackageType type, const CVector<long long>& items,
                        const char* message)
            : status(status), type(type), items(items), message(message)
        {
        }

        EPurchaseStatus status;
        ProductPackageType type;
        // Item types to deliver.
        CVector<long long> items;
        CString message;
    };

    virtual ~IPurchaseListener() {}
    virtual void OnPurchaseComplete(const SPurchaseResult& result) = 0;
};
} // namespace Vedozorari
