#pragma once
// Hears how balance refreshes and payouts ended.

namespace Vedozorari
{
class IVirtualCurrencyManagerListener
{
public:
    virtual ~IVirtualCurrencyManagerListener() {}
    virtual void OnRefreshBalanceSuccess(int hard, int soft) = 0;
    virtual void OnRefreshBalanceFailed() = 0;
    // Also when the payout could not reach the backend and was booked as an offline change.
    virtual void OnPayoutSoftCurrencyComplete() = 0;
};
} // namespace Vedozorari
