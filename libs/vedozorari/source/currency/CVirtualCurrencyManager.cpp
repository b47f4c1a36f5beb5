#include "vedozorari/currency/CVirtualCurrencyManager.h"

#include "core/base/CLog.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozorari-common/persistence/IPersistenceManager.h"
#include "vedozorari/connection/SignIn.h"
#include "vedozorari/currency/IVirtualCurrencyManagerListener.h"
#include "vedozorari/install/CMd5.h"

#include <climits>

namespace Vedozorari
{
const char* const CVirtualCurrencyManager::mFileName = "virtual-currency.dat";
const char* const CVirtualCurrencyManager::mHashSecret = "Gr3llVc9Qx7LmT2p";
const char* const CVirtualCurrencyManager::mOfflineDeltaDetails = "QV_CORE_VIRTUALCURRENCYMANAGER";

namespace
{
const long long FILE_VERSION = 1;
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
                                                 const IPersistenceManager& persistence, const char* hashSecret)
    : listener(listener)
    , coreUserIds(coreUserIds)
    , signInSources(signInSources)
    , rpcData(rpcData)
    , api(apiInitData)
    , hard(0)
    , soft(0)
    , offlineDelta(0)
    , busy(false)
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
        version->GetInteger() != FILE_VERSION)
        return false;
    if (const Json::CJsonNode* node = root->GetObjectValue("hardCurrencyAmount"))
        state.hard = ReadAmount(node);
    if (const Json::CJsonNode* node = root->GetObjectValue("softCurrencyAmount"))
        state.soft = ReadAmount(node);
    if (const Json::CJsonNode* node = root->GetObjectValue("softCurrencyOfflineDelta"))
        state.offlineDelta = ReadAmount(node);
    return true;
}

void CVirtualCurrencyManager::Load()
{
    std::string text;
    if (!persistence.LoadText(mFileName, text, 0) || text.empty())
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
}

void CVirtualCurrencyManager::Save() const
{
    Json::CJsonNode root(Json::CJsonNode::JSON_OBJECT);
    root.AddObjectValue("fileVersion", FILE_VERSION);
    root.AddObjectValue("hardCurrencyAmount", hard);
    root.AddObjectValue("softCurrencyAmount", soft);
    root.AddObjectValue("softCurrencyOfflineDelta", offlineDelta);
    const std::string text = Json::CJsonEncoder::Encode(root);
    if (!persistence.SaveText(mFileName, text.c_str(), static_cast<unsigned int>(text.size()), 0))
        CLog::Error("Virtual currency: could not write %s", mFileName);
}

void CVirtualCurrencyManager::RefreshBalance()
{
    // Asked while a call runs (a purchase's gold arriving during a level's payout), it follows
    // that call rather than being lost until the next start.
    if (busy)
    {
        refreshWanted = true;
        return;
    }
    refreshWanted = false;
    busy = true;
    api.getBalance(rpcData, *this);
}

void CVirtualCurrencyManager::RefreshIfWanted()
{
    if (refreshWanted && !busy)
        RefreshBalance();
}

void CVirtualCurrencyManager::PayoutSoftCurrency(int amount, const char* details)
{
    if (busy)
        return;
    busy = true;
    payout = AppSoftCurrencyDeltaUpdateDto(amount, details, TRANSACTION_TYPE_PAYOUT, 0);
    const std::string checksum = GetChecksum(amount, payout.GetDetails(), hashSecret.c_str());
    api.payoutSoftCurrency(rpcData, payout, checksum.c_str(), *this);
}

void CVirtualCurrencyManager::AddSoftCurrencyOfflineDelta(int delta, const char* details, TransactionType type,
                                                          int subType)
{
    soft = Add(soft, delta);
    const long long coreUserId = coreUserIds.GetCoreUserId();
    if (coreUserId != 0)
    {
        // What was changed without a user goes first, so the backend books the changes in order.
        if (offlineDelta != 0)
        {
            Report(coreUserId, AppSoftCurrencyDeltaUpdateDto(offlineDelta, mOfflineDeltaDetails,
                                                             TRANSACTION_TYPE_OFFLINE_DELTA, 0));
            offlineDelta = 0;
        }
        Report(coreUserId, AppSoftCurrencyDeltaUpdateDto(delta, details, type, subType));
    }
    else
    {
        offlineDelta = Add(offlineDelta, delta);
    }
    Save();
}

void CVirtualCurrencyManager::Report(long long coreUserId, const AppSoftCurrencyDeltaUpdateDto& change)
{
    const std::string checksum = GetChecksum(change.GetSoftCurrencyDelta(), change.GetDetails(), hashSecret.c_str());
    api.applySoftCurrencyOfflineDelta(rpcData, signInSources.GetSignInSource(), coreUserId, change, checksum.c_str());
}

void CVirtualCurrencyManager::onGetBalanceSuccess(int, const AppVirtualCurrencyBalanceDto& result)
{
    hard = result.GetHardCurrency();
    soft = result.GetSoftCurrency();
    Save();
    busy = false;
    listener.OnRefreshBalanceSuccess(hard, soft);
    RefreshIfWanted();
}

void CVirtualCurrencyManager::onGetBalanceFailed(int, const SRpcError&)
{
    busy = false;
    listener.OnRefreshBalanceFailed();
    RefreshIfWanted();
}

void CVirtualCurrencyManager::onPayoutSoftCurrencySuccess(int, const AppVirtualCurrencyBalanceDto& result)
{
    hard = result.GetHardCurrency();
    soft = result.GetSoftCurrency();
    busy = false;
    listener.OnPayoutSoftCurrencyComplete();
    RefreshIfWanted();
}

void CVirtualCurrencyManager::onPayoutSoftCurrencyFailed(int, const SRpcError&)
{
    // Booked locally and reported later; the copy outlives the member being replaced.
    const AppSoftCurrencyDeltaUpdateDto change = payout;
    AddSoftCurrencyOfflineDelta(change.GetSoftCurrencyDelta(), change.GetDetails(), change.GetTransactionType(),
                                change.GetTransactionSubType());
    busy = false;
    listener.OnPayoutSoftCurrencyComplete();
    RefreshIfWanted();
}
} // namespace Vedozorari
