#pragma once
// Hears when the balances shown changed: a read answered (or failed), a payout kept or answered.

namespace Vedozorari
{
class IVirtualCurrencyManagerListener
{
public:
    virtual ~IVirtualCurrencyManagerListener() {}
    virtual void OnRefreshBalanceSuccess(int hard, int soft) = 0;
    virtual void OnRefreshBalanceFailed() = 0;
    // When a payout is kept (and shown), and again when the backend answers it.
    virtual void OnPayoutSoftCurrencyComplete() = 0;
};
} // namespace Vedozorari
