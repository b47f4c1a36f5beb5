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
        // A purchase for the platform's currencies: its ledger ticket (0: none kept), which a
        // delivery keeps with itself, and the whole units it was charged as kept when it went out.
        int ticket = 0;
        int hardPaid = 0;
        int softPaid = 0;
    };

    virtual ~IPurchaseListener() {}
    virtual void OnPurchaseComplete(const SPurchaseResult& result) = 0;
    // Whether the purchase of that ticket and package was delivered, and kept so, by a run that
    // ended before its charge was forgotten.
    virtual bool IsPurchaseDelivered(int /*ticket*/, ProductPackageType /*type*/) { return false; }
};
} // namespace Vedozorari
