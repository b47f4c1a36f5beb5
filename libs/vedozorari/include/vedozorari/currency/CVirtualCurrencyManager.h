#pragma once
// The player's currency balances: cached in "virtual-currency.dat" (one file for the device),
// refreshed from the backend, soft currency paid out through it, and soft-currency changes
// made while nobody is signed in summed as an offline delta that is reported, with a checksum
// the backend verifies, once a core user id exists.

#include "vedozorari-clientapi/currency/AppSoftCurrencyDeltaUpdateDto.h"
#include "vedozorari-clientapi/currency/AppVirtualCurrencyApi.h"
#include "vedozorari/currency/IVirtualCurrencyManager.h"
#include "vedozorari/currency/IVirtualCurrencyOfflineTransactionHandler.h"

#include <cstddef>
#include <string>

namespace Vedozorari
{
class ICoreUserIdProvider;
class IPersistenceManager;
class ISignInSourceProvider;
class IVirtualCurrencyManagerListener;
struct SApiInitData;
struct SRpcData;

class CVirtualCurrencyManager : public IVirtualCurrencyManager,
                                public IVirtualCurrencyOfflineTransactionHandler,
                                private IAppVirtualCurrencyApiGetBalanceResponseListener,
                                private IAppVirtualCurrencyApiPayoutSoftCurrencyResponseListener
{
public:
    static const char* const mFileName;
    // The checksum secret shared with the backend unless the configuration names another.
    static const char* const mHashSecret;
    // The details of the report of an accumulated offline delta.
    static const char* const mOfflineDeltaDetails;

    // What the file holds.
    struct SState
    {
        int hard = 0;
        int soft = 0;
        int offlineDelta = 0;
    };

    // The secret is copied; null or empty takes mHashSecret. Loads the file at once.
    CVirtualCurrencyManager(IVirtualCurrencyManagerListener& listener, ICoreUserIdProvider& coreUserIds,
                            ISignInSourceProvider& signInSources, const SRpcData& rpcData,
                            const SApiInitData& apiInitData, const IPersistenceManager& persistence,
                            const char* hashSecret = mHashSecret);
    CVirtualCurrencyManager(const CVirtualCurrencyManager&) = delete;
    CVirtualCurrencyManager& operator=(const CVirtualCurrencyManager&) = delete;

    void RefreshBalance() override;
    int GetHardCurrencyBalance() const override { return hard; }
    int GetSoftCurrencyBalance() const override { return soft; }
    void PayoutSoftCurrency(int amount, const char* details) override;
    void AddSoftCurrencyOfflineDelta(int delta, const char* details, TransactionType type, int subType) override;

    int GetSoftCurrencyOfflineDelta() const { return offlineDelta; }

    // MD5 in lower-case hexadecimal of "delta:details:secret", however long the details.
    static std::string GetChecksum(int delta, const char* details, const char* secret);
    // Reads the file's text; false (state untouched) unless it is an object of file version 1.
    // Present members that are not integers read as 0. Exposed for fuzzing.
    static bool ReadState(const char* text, size_t length, SState& state);

private:
    void onGetBalanceSuccess(int requestId, const AppVirtualCurrencyBalanceDto& result) override;
    void onGetBalanceFailed(int requestId, const SRpcError& error) override;
    void onPayoutSoftCurrencySuccess(int requestId, const AppVirtualCurrencyBalanceDto& result) override;
    void onPayoutSoftCurrencyFailed(int requestId, const SRpcError& error) override;

    void Report(long long coreUserId, const AppSoftCurrencyDeltaUpdateDto& change);
    void Load();
    void Save() const;

    void RefreshIfWanted();

    IVirtualCurrencyManagerListener& listener;
    ICoreUserIdProvider& coreUserIds;
    ISignInSourceProvider& signInSources;
    const SRpcData& rpcData;
    AppVirtualCurrencyApi api;
    int hard;
    int soft;
    // Soft-currency changes not yet reported, in whole units.
    int offlineDelta;
    bool busy;
    // A refresh asked for while busy: sent when the call ends.
    bool refreshWanted = false;
    AppSoftCurrencyDeltaUpdateDto payout;
    const IPersistenceManager& persistence;
    std::string hashSecret;
};
} // namespace Vedozorari
