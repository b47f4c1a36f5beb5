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
        // Its answer was lost and nothing could tell in time whether it was charged (or a store
        // receipt credited): it is being checked, and delivered when a later read or validation
        // shows it was. Neither bought nor failed for the player.
        PURCHASE_STATUS_UNSETTLED = 4,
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
    // The running purchase's answer was lost: its outcome is being checked before it is told.
    virtual void OnPurchaseBeingChecked(ProductPackageType) {}
    // Whole units of the soft currency the backend credits with the package (a bean pack), kept
    // with the purchase so that a lost answer is settled by the balances it moves both ways.
    virtual int GetSoftCurrencyDelivered(ProductPackageType) const { return 0; }
};
} // namespace Vedozorari
