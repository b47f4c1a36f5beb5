#pragma once
// Hears how a purchase whose answer was lost turned out, once a balance read settled it, and
// tells which lost purchases were delivered before their run ended.

#include "vedozorari-common/items/ProductPackageType.h"

namespace Vedozorari
{
class IVirtualCurrencyPurchaseLedgerListener
{
public:
    virtual ~IVirtualCurrencyPurchaseLedgerListener() {}
    // Booked: the backend charged it (the whole units kept as its prices) and its items are
    // owed. The ticket is the one its sending returned; a delivery keeps it to be told apart.
    virtual void OnLostPurchaseSettled(int ticket, ProductPackageType type, bool booked, int hardPaid,
                                       int softPaid) = 0;
    // Whether the purchase of that ticket was delivered and kept so before its run ended: a
    // delivery comes only after a charge, so such a purchase is settled as charged and is not
    // delivered again. A delivery whose kept part was followed by more (the game round of a level
    // it started) finishes that here.
    virtual bool IsPurchaseDelivered(int ticket, ProductPackageType type) = 0;
    // A read to settle them failed, cannot be made now or did not tell: whatever is still
    // unsettled stays kept for a later read.
    virtual void OnLostPurchasesUnsettled() = 0;
};
} // namespace Vedozorari
