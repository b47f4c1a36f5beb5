#pragma once
// Hears how a purchase whose answer was lost turned out, once a balance read settled it.

#include "vedozorari-common/items/ProductPackageType.h"

namespace Vedozorari
{
class IVirtualCurrencyPurchaseLedgerListener
{
public:
    virtual ~IVirtualCurrencyPurchaseLedgerListener() {}
    // Booked: the backend charged it and its items are owed.
    virtual void OnLostPurchaseSettled(ProductPackageType type, bool booked) = 0;
    // A read to settle them failed, cannot be made now or did not tell: whatever is still
    // unsettled stays kept for a later read.
    virtual void OnLostPurchasesUnsettled() = 0;
};
} // namespace Vedozorari
