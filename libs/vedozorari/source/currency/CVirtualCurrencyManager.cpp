#include "vedozorari/currency/CVirtualCurrencyManager.h"

#include "core/base/CLog.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozorari-common/persistence/IPersistenceManager.h"
#include "vedozorari-common/rpc/SRpcData.h"
#include "vedozorari/connection/SignIn.h"
#include "vedozorari/currency/IVirtualCurrencyManagerListener.h"
#include "vedozorari/currency/IVirtualCurrencyPurchaseLedgerListener.h"
#include "vedozorari/install/CMd5.h"
#include "vedozorari/install/ITimeProvider.h"

#include <climits>
#include <vector>

namespace Vedozorari
{
const char* const CVirtualCurrencyManager::mFileName = "virtual-currency.dat";
const char* const CVirtualCurrencyManager::mHashSecret = "Gr3llVc9Qx7LmT2p";
const char* const CVirtualCurrencyManager::mOfflineDeltaDetails = "QV_CORE_VIRTUALCURRENCYMANAGER";

namespace
{
// Version 1 held the balances and the offline delta alone; version 2 adds the ledger.
const long long FILE_VERSION = 2;

// Balances and deltas are whole units; the backend's numbers are ints.
int ReadAmount(const Json::CJsonNode* node)
{
    return node->GetType() == Json::CJsonNode::JSON_INTEGER ? static_cast<int>(node->GetInteger()) : 0;
}
// A sum that stays within int: balances read from a file or sent by the backend may sit at
// the edge of the range.
int Add(int amount, int delta)
{
    const long long sum = static_cast<long long>(amount) + delta;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}
} // namespace

CVirtualCurrencyManager::CVirtualCurrencyManager(IVirtualCurrencyManagerListener& listener,
                                                 ICoreUserIdProvider& coreUserIds, ISignInSourceProvider& signInSources,
                                                 const SRpcData& rpcData, const SApiInitData& apiInitData,
                                                 const IPersistenceManager& persistence, ITimeProvider& time,
                                                 const char* hashSecret)
    : listener(listener)
    , coreUserIds(coreUserIds)
    , signInSources(signInSources)
    , rpcData(rpcData)
    , time(time)
    , api(apiInitData)
    , hard(0)
    , soft(0)
    , offlineDelta(0)
    , persistence(persistence)
    , hashSecret(hashSecret != nullptr && hashSecret[0] != '\0' ? hashSecret : mHashSecret)
{
    Load();
}

std::string CVirtualCurrencyManager::GetChecksum(int delta, const char* details, const char* secret)
{
    const std::string text =
        std::to_string(delta) + ":" + (details != nullptr ? details : "") + ":" + (secret != nullptr ? secret : "");
    return CMd5::HexDigest(text.data(), text.size());
}

bool CVirtualCurrencyManager::ReadState(const char* text, size_t length, SState& state)
{
    if (text == nullptr || length == 0 || length > 0x7fffffff)
        return false;
    Json::CJsonParser parser;
    Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text), static_cast<int>(length));
    const Json::CJsonNode* root = parser.IsValid() ? parser.GetRoot() : nullptr;
    if (root == nullptr || root->GetType() != Json::CJsonNode::JSON_OBJECT)
        return false;
    const Json::CJsonNode* version = root->GetObjectValue("fileVersion");
    if (version == nullptr || version->GetType() != Json::CJsonNode::JSON_INTEGER ||
        (version->GetInteger() != 1 && version->GetInteger() != FILE_VERSION))
        return false;
    if (const Json::CJsonNode* node = root->GetObjectValue("hardCurrencyAmount"))
        state.hard = ReadAmount(node);
    if (const Json::CJsonNode* node = root->GetObjectValue("softCurrencyAmount"))
        state.soft = ReadAmount(node);
    if (const Json::CJsonNode* node = root->GetObjectValue("softCurrencyOfflineDelta"))
        state.offlineDelta = ReadAmount(node);
    if (version->GetInteger() == FILE_VERSION)
    {
        state.ledger.FromJsonObject(*root);
    }
    else
    {
        // The balances cached then, without the offline delta they already held; never read
        // from this backend as far as this file knows.
        CCurrencyLedger::SBalances cached;
        cached.hard = state.hard;
        cached.soft = Add(state.soft, state.offlineDelta == INT_MIN ? INT_MAX : -state.offlineDelta);
        state.ledger = CCurrencyLedger();
        state.ledger.Assume(cached);
    }
    return true;
}

void CVirtualCurrencyManager::Load()
{
    std::string text;
    // An empty file is no missing one: a write was cut short, as with a cut text.
    if ((!persistence.LoadText(mFileName, text, 0) || text.empty()) && !persistence.Exists(mFileName, 0))
        return;
    SState state;
    if (!ReadState(text.data(), text.size(), state))
    {
        CLog::Error("Virtual currency: %s is malformed or of another version; starting from zero", mFileName);
        return;
    }
    hard = state.hard;
    soft = state.soft;
    offlineDelta = state.offlineDelta;
    ledger = state.ledger;
}

void CVirtualCurrencyManager::Save() const
{
    Json::CJsonNode root(Json::CJsonNode::JSON_OBJECT);
    root.AddObjectValue("fileVersion", FILE_VERSION);
    root.AddObjectValue("hardCurrencyAmount", hard);
    root.AddObjectValue("softCurrencyAmount", soft);
    root.AddObjectValue("softCurrencyOfflineDelta", offlineDelta);
    ledger.AddToJsonNode(root);
    const std::string text = Json::CJsonEncoder::Encode(root);
    if (!persistence.SaveText(mFileName, text.c_str(), static_cast<unsigned int>(text.size()), 0))
        CLog::Error("Virtual currency: could not write %s", mFileName);
}

void CVirtualCurrencyManager::UpdateShown()
{
    const CCurrencyLedger::SBalances shown = ledger.Shown(coreUserIds.GetCoreUserId(), offlineDelta);
    hard = shown.hard;
    soft = shown.soft;
}

void CVirtualCurrencyManager::Update()
{
    UpdateShown();
    // A backend that takes the reads and never answers holds each for the call's timeout: the
    // player waits no longer than the bound, and the read still settles it when it answers.
    if (lostPurchaseDeadline != 0 && time.GetSecsSince1970() >= lostPurchaseDeadline)
    {
        lostPurchaseDeadline = 0;
        CLog::Warning("Virtual currency: no read settled the lost purchase within %d s; it is settled by a later read",
                      LOST_PURCHASE_SETTLE_SECONDS);
        if (purchaseListener != nullptr)
            purchaseListener->OnLostPurchasesUnsettled();
    }
    Pump();
}

// Asked for (after a connect, a purchase), a read does not wait out the pause after a failure;
// the pause still grows while failures go on.
void CVirtualCurrencyManager::RefreshBalance()
{
    readWanted = true;
    readOwed = true;
    retryAt = 0;
}

void CVirtualCurrencyManager::PayoutSoftCurrency(int amount, const char* details)
{
    PayoutSoftCurrencyForLevel(amount, details, 0, 0);
}

void CVirtualCurrencyManager::PayoutSoftCurrencyForLevel(int amount, const char* details, int levelId, int score)
{
    SCurrencyChange change;
    change.levelId = levelId;
    change.levelScore = score;
    change.kind = SCurrencyChange::KIND_PAYOUT;
    change.user = coreUserIds.GetCoreUserId();
    change.soft = amount;
    change.details = details != nullptr ? details : "";
    change.type = TRANSACTION_TYPE_PAYOUT;
    ledger.Add(change);
    UpdateShown();
    // Kept before anything is sent, and before the caller goes on to forget what earned it.
    Save();
    if (levelId > 0)
        CLog::Info("Virtual currency: a payout of %d for level %d is kept", amount, levelId);
    listener.OnPayoutSoftCurrencyComplete();
}

void CVirtualCurrencyManager::AddSoftCurrencyOfflineDelta(int delta, const char* details, TransactionType type,
                                                          int subType)
{
    const long long user = coreUserIds.GetCoreUserId();
    if (user != 0)
    {
        // What was changed without a user goes first, so the backend books the changes in order.
        PromoteOfflineDelta(user);
        SCurrencyChange change;
        change.kind = SCurrencyChange::KIND_DELTA;
        change.user = user;
        change.soft = delta;
        change.details = details != nullptr ? details : "";
        change.type = type;
        change.subType = subType;
        ledger.Add(change);
    }
    else
    {
        offlineDelta = Add(offlineDelta, delta);
    }
    UpdateShown();
    Save();
}

void CVirtualCurrencyManager::PromoteOfflineDelta(long long user)
{
    if (offlineDelta == 0)
        return;
    SCurrencyChange change;
    change.kind = SCurrencyChange::KIND_DELTA;
    change.user = user;
    change.soft = offlineDelta;
    change.details = mOfflineDeltaDetails;
    change.type = TRANSACTION_TYPE_OFFLINE_DELTA;
    ledger.AddFirst(change);
    offlineDelta = 0;
    Save();
}

// One call at a time. A read comes first whenever a sent change is uncertain, a refresh was
// asked, or nothing was read in this run yet (the balances may have moved since the file was
// written): a change goes out only with confirmed balances to explain a later read by. Reads
// wait for purchases and validations on their way, which could move the balances under them.
void CVirtualCurrencyManager::Pump()
{
    if (call != CALL_NONE)
        return;
    const long long user = coreUserIds.GetCoreUserId();
    if (user != 0)
        PromoteOfflineDelta(user);
    if (user == 0 || rpcData.sessionKey.empty())
    {
        if (readOwed)
        {
            readOwed = false;
            listener.OnRefreshBalanceFailed();
        }
        lostPurchaseDeadline = 0;
        if (purchaseListener != nullptr)
            purchaseListener->OnLostPurchasesUnsettled();
        return;
    }
    if (retryAt != 0 && time.GetSecsSince1970() < retryAt)
        return;
    const bool confirmed = fresh && ledger.IsConfirmed(user);
    if (readWanted || ledger.HasUncertain(user) || (!confirmed && ledger.HasUnsent(user)))
    {
        if (othersInFlight > 0)
            return;
        call = CALL_READ;
        callEpoch = epoch;
        api.getBalance(rpcData, *this);
        return;
    }
    if (SCurrencyChange* change = ledger.NextToSend(user))
        Send(*change);
}

void CVirtualCurrencyManager::Send(SCurrencyChange& change)
{
    change.state = SCurrencyChange::STATE_SENT;
    // Kept as sent before it goes: a run killed on its way settles it by a read.
    Save();
    call = CALL_CHANGE;
    callChange = change.id;
    callAlone = othersInFlight == 0;
    callEpoch = ++epoch;
    const AppSoftCurrencyDeltaUpdateDto dto(change.soft, change.details.c_str(), change.type, change.subType);
    const std::string checksum = GetChecksum(change.soft, change.details.c_str(), hashSecret.c_str());
    if (change.kind == SCurrencyChange::KIND_PAYOUT)
        api.payoutSoftCurrency(rpcData, dto, checksum.c_str(), *this);
    else
        api.applySoftCurrencyOfflineDelta(rpcData, signInSources.GetSignInSource(), change.user, dto, checksum.c_str(),
                                          ITrackingLog::PRIORITY_HIGH, this);
}

void CVirtualCurrencyManager::ScheduleRetry()
{
    retryWait = retryWait == 0 ? FIRST_RETRY_SECONDS
                               : (retryWait * 2 < LONGEST_RETRY_SECONDS ? retryWait * 2 : LONGEST_RETRY_SECONDS);
    retryAt = time.GetSecsSince1970() + retryWait;
}

void CVirtualCurrencyManager::Settle(long long user, const CCurrencyLedger::SBalances& read)
{
    struct SSettled
    {
        ProductPackageType type;
        bool booked;
    };
    std::vector<SSettled> purchases;
    lostPurchaseDeadline = 0;
    if (ledger.HasUncertain(user))
    {
        if (!ledger.IsConfirmed(user))
            CLog::Warning("Virtual currency: no confirmed balances to settle lost changes by; taken as not booked");
        CCurrencyLedger::SExplanation explanation;
        if (ledger.IsConfirmed(user))
            explanation = ledger.Explain(user, read);
        else
        {
            for (const SCurrencyChange& change : ledger.GetChanges())
            {
                if (change.state == SCurrencyChange::STATE_UNKNOWN && (change.user == 0 || change.user == user))
                    explanation.notBooked.push_back(change.id);
            }
        }
        if (!explanation.exact)
            CLog::Warning("Virtual currency: the balances moved by more than the lost changes; settled by the nearest "
                          "explanation");
        for (int id : explanation.booked)
        {
            const SCurrencyChange* change = ledger.Find(id);
            if (change != nullptr && change->kind == SCurrencyChange::KIND_PURCHASE)
                purchases.push_back({change->subType, true});
            ledger.Remove(id);
        }
        for (int id : explanation.notBooked)
        {
            SCurrencyChange* change = ledger.Find(id);
            if (change == nullptr)
                continue;
            if (change->kind == SCurrencyChange::KIND_PURCHASE)
            {
                purchases.push_back({change->subType, false});
                ledger.Remove(id);
            }
            else
            {
                change->state = SCurrencyChange::STATE_UNSENT;
            }
        }
    }
    ledger.Confirm(user, read);
    fresh = true;
    UpdateShown();
    // What a settled purchase owes is delivered before the ledger forgets it: a run killed in
    // between delivers it again rather than never.
    for (const SSettled& purchase : purchases)
    {
        if (purchaseListener != nullptr)
            purchaseListener->OnLostPurchaseSettled(purchase.type, purchase.booked);
    }
    // One this read could not tell (kept for another user) waits no longer.
    if (purchaseListener != nullptr)
        purchaseListener->OnLostPurchasesUnsettled();
    Save();
}

bool CVirtualCurrencyManager::HasLostPurchase(long long user) const
{
    for (const SCurrencyChange& change : ledger.GetChanges())
    {
        if (change.kind == SCurrencyChange::KIND_PURCHASE && change.state == SCurrencyChange::STATE_UNKNOWN &&
            (change.user == 0 || change.user == user))
            return true;
    }
    return false;
}

void CVirtualCurrencyManager::onGetBalanceSuccess(int, const AppVirtualCurrencyBalanceDto& result)
{
    call = CALL_NONE;
    lostPurchaseReadFailures = 0;
    retryAt = 0;
    retryWait = 0;
    // Something that moves the balances went out while the read ran: read again once it ends.
    if (epoch != callEpoch)
    {
        readWanted = true;
        Pump();
        return;
    }
    readWanted = false;
    readOwed = false;
    CCurrencyLedger::SBalances read;
    read.hard = result.GetHardCurrency();
    read.soft = result.GetSoftCurrency();
    Settle(coreUserIds.GetCoreUserId(), read);
    listener.OnRefreshBalanceSuccess(hard, soft);
    Pump();
}

void CVirtualCurrencyManager::onGetBalanceFailed(int, const SRpcError&)
{
    call = CALL_NONE;
    // A player waits for a lost purchase's outcome, which one failed read (a dropped connection)
    // must not decide: read again after 1, 2, 4 s before it fails for now.
    if (HasLostPurchase(coreUserIds.GetCoreUserId()) && ++lostPurchaseReadFailures < LOST_PURCHASE_READS)
    {
        const int wait = 1 << (lostPurchaseReadFailures - 1);
        CLog::Warning("Virtual currency: the balances could not be read to settle a lost purchase; reading again in "
                      "%d s (%d of %d)",
                      wait, lostPurchaseReadFailures + 1, LOST_PURCHASE_READS);
        readWanted = true;
        retryAt = time.GetSecsSince1970() + wait;
        return;
    }
    lostPurchaseReadFailures = 0;
    lostPurchaseDeadline = 0;
    ScheduleRetry();
    if (readOwed)
    {
        readOwed = false;
        listener.OnRefreshBalanceFailed();
    }
    if (purchaseListener != nullptr)
        purchaseListener->OnLostPurchasesUnsettled();
}

// The answer carries the balances right after the payout: with nothing else on its way it is
// a read, and tells a payout the backend refused (a checksum it does not take: sending it
// again would not help) from one it booked.
void CVirtualCurrencyManager::onPayoutSoftCurrencySuccess(int, const AppVirtualCurrencyBalanceDto& result)
{
    call = CALL_NONE;
    retryAt = 0;
    retryWait = 0;
    const long long user = coreUserIds.GetCoreUserId();
    if (const SCurrencyChange* change = ledger.Find(callChange))
    {
        if (callAlone && epoch == callEpoch && ledger.IsConfirmed(user))
        {
            CCurrencyLedger::SBalances read;
            read.hard = result.GetHardCurrency();
            read.soft = result.GetSoftCurrency();
            if (change->soft != 0 && read.soft == ledger.GetBase().soft)
                CLog::Error("Virtual currency: the backend answered a payout without booking it; dropped");
            ledger.Remove(change->id);
            Settle(user, read);
        }
        else
        {
            ledger.AddToConfirmed(0, change->soft);
            ledger.Remove(change->id);
            UpdateShown();
            Save();
        }
    }
    listener.OnPayoutSoftCurrencyComplete();
    Pump();
}

void CVirtualCurrencyManager::ChangeLost()
{
    call = CALL_NONE;
    if (SCurrencyChange* change = ledger.Find(callChange))
        change->state = SCurrencyChange::STATE_UNKNOWN;
    Save();
    ScheduleRetry();
}

void CVirtualCurrencyManager::onPayoutSoftCurrencyFailed(int, const SRpcError&) { ChangeLost(); }

void CVirtualCurrencyManager::onApplySoftCurrencyOfflineDeltaSuccess(int)
{
    call = CALL_NONE;
    retryAt = 0;
    retryWait = 0;
    if (const SCurrencyChange* change = ledger.Find(callChange))
    {
        ledger.AddToConfirmed(0, change->soft);
        ledger.Remove(change->id);
    }
    UpdateShown();
    Save();
    Pump();
}

void CVirtualCurrencyManager::onApplySoftCurrencyOfflineDeltaFailed(int, const SRpcError&) { ChangeLost(); }

void CVirtualCurrencyManager::OnCoreUserIdSetAnew(long long previous, long long current)
{
    // Changes made without a user already go to the first one signed in.
    if (previous == 0 || previous == current)
        return;
    ledger.MoveUnsent(previous, current);
    UpdateShown();
    Save();
}

int CVirtualCurrencyManager::OnPurchaseSending(ProductPackageType type, int hardPrice, int softPrice)
{
    SCurrencyChange change;
    change.kind = SCurrencyChange::KIND_PURCHASE;
    change.state = SCurrencyChange::STATE_SENT;
    change.user = coreUserIds.GetCoreUserId();
    change.hard = -hardPrice;
    change.soft = -softPrice;
    change.subType = type;
    const int ticket = ledger.Add(change);
    ++othersInFlight;
    ++epoch;
    UpdateShown();
    Save();
    return ticket;
}

void CVirtualCurrencyManager::OnPurchaseAnswered(int ticket, bool booked)
{
    othersInFlight = othersInFlight > 0 ? othersInFlight - 1 : 0;
    if (const SCurrencyChange* change = ledger.Find(ticket))
    {
        if (booked)
            ledger.AddToConfirmed(change->hard, change->soft);
        ledger.Remove(ticket);
    }
    UpdateShown();
    Save();
}

// The player waits for the outcome: the read goes at once, not after the pause of an earlier
// failure.
void CVirtualCurrencyManager::OnPurchaseLost(int ticket)
{
    othersInFlight = othersInFlight > 0 ? othersInFlight - 1 : 0;
    if (SCurrencyChange* change = ledger.Find(ticket))
        change->state = SCurrencyChange::STATE_UNKNOWN;
    retryAt = 0;
    lostPurchaseReadFailures = 0;
    lostPurchaseDeadline = time.GetSecsSince1970() + LOST_PURCHASE_SETTLE_SECONDS;
    Save();
}

void CVirtualCurrencyManager::OnValidationSending()
{
    ++othersInFlight;
    ++epoch;
}

// The gold a validation credits is the backend's to decide: until the next read the hard
// balance cannot explain anything.
void CVirtualCurrencyManager::OnValidationEnded()
{
    othersInFlight = othersInFlight > 0 ? othersInFlight - 1 : 0;
    ledger.SetHardUnknown();
    Save();
}
} // namespace Vedozorari
