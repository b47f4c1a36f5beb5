#pragma once
// The player's currency balances: cached in "virtual-currency.dat" (one file for the device)
// as the balances the backend last confirmed and the changes it may not have booked yet, and
// shown as their sum. Payouts and offline changes are kept there before they are sent, and
// sent one at a time once the player has a session; soft-currency changes made while nobody
// is signed in are summed as an offline delta, reported first once someone is. The backend's
// calls carry nothing to tell a repeat apart, so a change whose answer was lost is settled by
// reading the balances before anything is sent again (see CCurrencyLedger). Every change
// reported carries a checksum the backend verifies.

#include "vedozorari-clientapi/currency/AppSoftCurrencyDeltaUpdateDto.h"
#include "vedozorari-clientapi/currency/AppVirtualCurrencyApi.h"
#include "vedozorari/currency/CCurrencyLedger.h"
#include "vedozorari/currency/IVirtualCurrencyManager.h"
#include "vedozorari/currency/IVirtualCurrencyOfflineTransactionHandler.h"
#include "vedozorari/currency/IVirtualCurrencyPurchaseLedger.h"

#include <cstddef>
#include <string>

namespace Vedozorari
{
class ICoreUserIdProvider;
class IPersistenceManager;
class ISignInSourceProvider;
class ITimeProvider;
class IVirtualCurrencyManagerListener;
struct SApiInitData;
struct SRpcData;

class CVirtualCurrencyManager : public IVirtualCurrencyManager,
                                public IVirtualCurrencyOfflineTransactionHandler,
                                public IVirtualCurrencyPurchaseLedger,
                                private IAppVirtualCurrencyApiGetBalanceResponseListener,
                                private IAppVirtualCurrencyApiPayoutSoftCurrencyResponseListener,
                                private IAppVirtualCurrencyApiApplySoftCurrencyOfflineDeltaResponseListener
{
public:
    static const char* const mFileName;
    // The checksum secret shared with the backend unless the configuration names another.
    static const char* const mHashSecret;
    // The details of the report of an accumulated offline delta.
    static const char* const mOfflineDeltaDetails;
    // Seconds before a failed call is tried again, doubled after each further failure.
    static const int FIRST_RETRY_SECONDS = 2;
    static const int LONGEST_RETRY_SECONDS = 64;
    // Reads tried while a purchase whose answer was lost waits for one: the first at once, each
    // further one after 1, 2, 4 s, so that a drop longer than a frame does not decide it.
    static const int LOST_PURCHASE_READS = 4;
    // Seconds from the loss after which a purchase no read has settled is reported unsettled
    // (being checked; a later read still delivers it), even with a read still on its way.
    static const int LOST_PURCHASE_SETTLE_SECONDS = 10;

    // What the file holds: the balances shown, the offline delta and the ledger.
    struct SState
    {
        int hard = 0;
        int soft = 0;
        int offlineDelta = 0;
        CCurrencyLedger ledger;
    };

    // The secret is copied; null or empty takes mHashSecret. Loads the file at once.
    CVirtualCurrencyManager(IVirtualCurrencyManagerListener& listener, ICoreUserIdProvider& coreUserIds,
                            ISignInSourceProvider& signInSources, const SRpcData& rpcData,
                            const SApiInitData& apiInitData, const IPersistenceManager& persistence,
                            ITimeProvider& time, const char* hashSecret = mHashSecret);
    CVirtualCurrencyManager(const CVirtualCurrencyManager&) = delete;
    CVirtualCurrencyManager& operator=(const CVirtualCurrencyManager&) = delete;

    // Every frame: sends what waits, once the player has a session and nothing else runs, and
    // ends the wait of a lost purchase past its time.
    void Update();

    // Read on the next update; the listener hears the answer, or a failure at once without a
    // session. A failed read is tried again later.
    void RefreshBalance() override;
    int GetHardCurrencyBalance() const override { return hard; }
    int GetSoftCurrencyBalance() const override { return soft; }
    // Kept and shown at once (the listener hears it), sent later; never dropped.
    void PayoutSoftCurrency(int amount, const char* details) override;
    // A payout a level's result earned, kept with that result (its id and score) so that the
    // result can be written after it: both are kept, or neither.
    void PayoutSoftCurrencyForLevel(int amount, const char* details, int levelId, int score);
    void AddSoftCurrencyOfflineDelta(int delta, const char* details, TransactionType type, int subType) override;

    // The active account's core user id was set anew and its state carries over: what it earned
    // or spent and never sent goes to the new id, once, instead of waiting for the old one.
    void OnCoreUserIdSetAnew(long long previous, long long current);

    int OnPurchaseSending(ProductPackageType type, int hardPrice, int softPrice) override;
    void OnPurchaseAnswered(int ticket, bool booked) override;
    void OnPurchaseLost(int ticket) override;
    void OnValidationSending() override;
    void OnValidationEnded() override;
    void SetPurchaseLedgerListener(IVirtualCurrencyPurchaseLedgerListener* listener) override
    {
        purchaseListener = listener;
    }

    int GetSoftCurrencyOfflineDelta() const { return offlineDelta; }
    const CCurrencyLedger& GetLedger() const { return ledger; }
    // A read or a change of this manager is on its way.
    bool IsCallRunning() const { return call != CALL_NONE; }

    // MD5 in lower-case hexadecimal of "delta:details:secret", however long the details.
    static std::string GetChecksum(int delta, const char* details, const char* secret);
    // Reads the file's text; false (state untouched) unless it is an object of file version 1
    // or 2. Present members that are not integers read as 0. Exposed for fuzzing.
    static bool ReadState(const char* text, size_t length, SState& state);

private:
    enum ECall
    {
        CALL_NONE,
        CALL_READ,
        CALL_CHANGE,
    };

    void onGetBalanceSuccess(int requestId, const AppVirtualCurrencyBalanceDto& result) override;
    void onGetBalanceFailed(int requestId, const SRpcError& error) override;
    void onPayoutSoftCurrencySuccess(int requestId, const AppVirtualCurrencyBalanceDto& result) override;
    void onPayoutSoftCurrencyFailed(int requestId, const SRpcError& error) override;
    void onApplySoftCurrencyOfflineDeltaSuccess(int requestId) override;
    void onApplySoftCurrencyOfflineDeltaFailed(int requestId, const SRpcError& error) override;

    void Pump();
    void Send(SCurrencyChange& change);
    // Settles the user's uncertain changes by the read and takes it as confirmed.
    void Settle(long long user, const CCurrencyLedger::SBalances& read);
    void ChangeLost();
    void ScheduleRetry();
    bool HasLostPurchase(long long user) const;
    void PromoteOfflineDelta(long long user);
    void UpdateShown();
    void Load();
    void Save() const;

    IVirtualCurrencyManagerListener& listener;
    ICoreUserIdProvider& coreUserIds;
    ISignInSourceProvider& signInSources;
    const SRpcData& rpcData;
    ITimeProvider& time;
    AppVirtualCurrencyApi api;
    // Shown: confirmed plus what is not known booked.
    int hard;
    int soft;
    // Soft-currency changes made with nobody signed in, in whole units.
    int offlineDelta;
    CCurrencyLedger ledger;
    IVirtualCurrencyPurchaseLedgerListener* purchaseListener = nullptr;
    // The one call of this manager on its way, and the change it sends.
    ECall call = CALL_NONE;
    int callChange = 0;
    // Counts every call that may move the balances as it goes out: a read is used only when
    // none went out while it ran and none was on its way when it went.
    unsigned int epoch = 0;
    unsigned int callEpoch = 0;
    bool callAlone = false;
    // Purchases and store validations on their way.
    int othersInFlight = 0;
    bool readWanted = false;
    // A refresh asked for and not yet answered to the listener.
    bool readOwed = false;
    // Confirmed balances read in this run: before the first, a read comes before any send.
    bool fresh = false;
    long long retryAt = 0;
    int retryWait = 0;
    // Reads failed in a row while a lost purchase waited.
    int lostPurchaseReadFailures = 0;
    // When the running purchase lost in this run is reported unsettled; 0: none waits.
    long long lostPurchaseDeadline = 0;
    const IPersistenceManager& persistence;
    std::string hashSecret;
};
} // namespace Vedozorari
