#pragma once
// The player's balances of the hard and the soft currency, cached from the backend.

namespace Vedozorari
{
class IVirtualCurrencyManager
{
public:
    virtual ~IVirtualCurrencyManager() {}
    virtual void RefreshBalance() = 0;
    virtual int GetHardCurrencyBalance() const = 0;
    virtual int GetSoftCurrencyBalance() const = 0;
    // Never dropped: kept at once and sent when the backend can take it.
    virtual void PayoutSoftCurrency(int amount, const char* details) = 0;
};
} // namespace Vedozorari
