#pragma once
// The player's balances as the backend last confirmed them, and the changes it may not have
// booked yet: payouts and offline changes still to send, and sent calls (payouts, changes,
// purchases) whose answer was lost. The backend's calls carry nothing to tell a repeat apart,
// so a lost answer is settled by a balance read with nothing else in flight: the read is
// explained by which of the uncertain changes were booked.

#include <string>
#include <utility>
#include <vector>

namespace Json
{
class CJsonNode;
}

namespace Vedozorari
{
struct SCurrencyChange
{
    enum EKind
    {
        // "payoutSoftCurrency".
        KIND_PAYOUT = 0,
        // "applySoftCurrencyOfflineDelta".
        KIND_DELTA = 1,
        // A purchase the product manager sent; only settled here, never sent.
        KIND_PURCHASE = 2,
    };
    enum EState
    {
        // Never sent: certainly not booked.
        STATE_UNSENT = 0,
        // On its way in this run.
        STATE_SENT = 1,
        // Sent, and no answer told whether it was booked.
        STATE_UNKNOWN = 2,
    };

    int id = 0;
    EKind kind = KIND_PAYOUT;
    EState state = STATE_UNSENT;
    // The core user it is for; 0: made with nobody signed in, for the first one who is.
    long long user = 0;
    // Whole units the change adds; a purchase's are its negated prices.
    int hard = 0;
    int soft = 0;
    std::string details;
    int type = 0;
    // A purchase's package type.
    int subType = 0;
    // The level result a payout was earned by (level 0: none). Kept with the payout, which is
    // written before the result itself: a run ended between the two has the result restored.
    int levelId = 0;
    int levelScore = 0;
};

class CCurrencyLedger
{
public:
    // The longest run of uncertain changes a read is explained by; later ones wait for the next.
    static const int MAX_EXPLAINED = 12;

    struct SBalances
    {
        int hard = 0;
        int soft = 0;
    };

    // How a read was explained: the ids of the uncertain changes it shows booked, and of those
    // it shows not booked. Exact when one choice alone gives the read; otherwise the nearest
    // one was taken (something else changed the balances meanwhile).
    struct SExplanation
    {
        std::vector<int> booked;
        std::vector<int> notBooked;
        bool exact = true;
    };

    bool IsConfirmed(long long user) const { return confirmed && confirmedUser == user; }
    const SBalances& GetBase() const { return base; }
    // Takes a read as the confirmed balances of the user.
    void Confirm(long long user, const SBalances& balances);
    // Balances cached before any read of this kind: shown, never used to explain a read.
    void Assume(const SBalances& balances)
    {
        confirmed = false;
        base = balances;
    }
    // The confirmed balances move by a change the backend is known to have booked.
    void AddToConfirmed(int hard, int soft);
    // Whether reads of the hard balance may be taken as they are: a store validation credits
    // an amount only the backend knows.
    void SetHardUnknown() { hardUnknown = true; }

    // Appends the change with a new id; returns it.
    int Add(SCurrencyChange change);
    // Puts the change before every other one.
    int AddFirst(SCurrencyChange change);
    SCurrencyChange* Find(int id);
    void Remove(int id);
    const std::vector<SCurrencyChange>& GetChanges() const { return changes; }
    // The user's first change that waits to be sent, adopting one made with nobody signed in;
    // null when none.
    SCurrencyChange* NextToSend(long long user);
    bool HasUncertain(long long user) const;
    bool HasUnsent(long long user) const;
    // The level results (id, score) the user's changes were earned by.
    std::vector<std::pair<int, int>> LevelResults(long long user) const;

    // The balances to show the user: confirmed, moved by every change of theirs not yet known
    // booked (certain or not) and by the changes made with nobody signed in.
    SBalances Shown(long long user, int offlineDelta) const;

    // Explains a read of the user's balances, taken with nothing of theirs in flight, by the
    // uncertain changes; needs the user's confirmed balances.
    SExplanation Explain(long long user, const SBalances& read) const;

    // A run that ended left no call on its way: what was sent is uncertain.
    void ForgetSent();
    // The changes of one user never sent become another's; those sent stay, as the first may
    // have booked them.
    void MoveUnsent(long long from, long long to);

    // Members "base", "pending" and "nextChangeId" added to the object.
    void AddToJsonNode(Json::CJsonNode& object) const;
    // Reads them back; members missing or mistyped read as nothing known and no change.
    void FromJsonObject(const Json::CJsonNode& object);

private:
    static bool IsMine(const SCurrencyChange& change, long long user)
    {
        return change.user == 0 || change.user == user;
    }

    bool confirmed = false;
    long long confirmedUser = 0;
    bool hardUnknown = false;
    SBalances base;
    std::vector<SCurrencyChange> changes;
    int nextId = 1;
};
} // namespace Vedozorari
