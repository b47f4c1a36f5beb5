#pragma once
// Tells the currency manager of the backend calls outside its own that move the balances:
// purchases with the platform's currencies and store validations. It reads the balances only
// while none of them is on its way, and settles by a later read a purchase whose answer was
// lost.

#include "vedozorari-common/items/ProductPackageType.h"

namespace Vedozorari
{
class IVirtualCurrencyPurchaseLedgerListener;

class IVirtualCurrencyPurchaseLedger
{
public:
    virtual ~IVirtualCurrencyPurchaseLedger() {}
    // Kept before the call goes out, so that a run killed on its way settles it at its next
    // start. The prices are whole units, those the backend charges; a negative price is what the
    // purchase credits (a bean pack's beans). Returns the ticket.
    virtual int OnPurchaseSending(ProductPackageType type, int hardPrice, int softPrice) = 0;
    // The backend answered whether it charged the purchase.
    virtual void OnPurchaseAnswered(int ticket, bool booked) = 0;
    // No answer told: the listener hears once a read settles it.
    virtual void OnPurchaseLost(int ticket) = 0;
    virtual void OnValidationSending() = 0;
    virtual void OnValidationEnded() = 0;
    // Borrowed; null hears nothing.
    virtual void SetPurchaseLedgerListener(IVirtualCurrencyPurchaseLedgerListener* listener) = 0;
};
} // namespace Vedozorari
