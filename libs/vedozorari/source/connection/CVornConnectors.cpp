/*
 * Turns a sign-in into a backend call for one network and translates the answer into the common
 * SConnectData. Connect files the callback under the request id; the success and failure handlers
 * check the answer and pass it to Deliver, which finds the callback by that id. Answers with an
 * unusable id or a missing session are delivered as failures, so the receiver has to judge only
 * success and kind. The factory picks the connector for a network.
 */
#include "vedozorari/connection/CVornConnectors.h"

#include "core/base/CLog.h"
#include "vedozorari-common/rpc/SRpcData.h"
#include "vedozorari/account/IVorndomAccount.h"
#include "vedozorari/social/ISession.h"

#include <cstring>

namespace Vedozorari
{
const char* const CVornConnectorVorndom::mConnectStatusNewUser = "NEW_USER";
const char* const CVornConnectorVorndom::mConnectStatusLogin = "LOGIN";
const char* const CVornConnectorFacebook::mConnectResponseStatusLogin = "LOGIN";
const char* const CVornConnectorFacebook::mConnectResponseStatusNewUser = "NEW_USER";
const char* const CVornConnectorFacebook::mConnectResponseStatusChangedCoreUser = "CHANGED_CORE_USER";
const char* const CVornConnectorFacebook::mConnectResponseStatusCoreUserMismatch = "CORE_USER_MISMATCH";

namespace
{
// The numbers are given per network by the callers: Facebook on Android yields 3, the VORNDOM
// connector on Windows 22. A platform outside the listed ones gives SIGN_IN_SOURCE_UNKNOWN.
SignInSource SourceFor(EPlatform platform, SignInSource ios, SignInSource android, SignInSource desktop)
{
    switch (platform)
    {
    case PLATFORM_IOS:
        return ios;
    case PLATFORM_ANDROID:
        return android;
    case PLATFORM_OSX:
    case PLATFORM_WINDOWS:
    case PLATFORM_LINUX:
        return desktop;
    }
    return SIGN_IN_SOURCE_UNKNOWN;
}

// The API gets an empty text in place of a null one for an unset country or locale.
const char* Text(const CString& text) { return text.IsNull() ? "" : text.Get(); }

// Delivered in place of a rejected answer, so that none of its id, key or name reaches the
// callback.
const IVornConnector::SConnectData FAILED_CALL = {};

// A sign-in is never sent under the session it is to replace: a backend that has forgotten
// that session would refuse the very call that renews it.
SRpcData WithoutSession(const SRpcData& rpcData)
{
    // The copy matters: clearing the key in the original would sign out every other call that uses
    // it.
    SRpcData copy = rpcData;
    copy.sessionKey.clear();
    return copy;
}

// A successful sign-in answer must name an account that can be the player's, and carry a
// session where the status opens one; anything else fails the sign-in rather than switching
// the player to account -1 or calling on without a session. Each kind is logged once.
bool IsUsable(const char* method, const IVornConnector::SConnectData& data, bool needsSession)
{
    // These flags are shared by both connectors and last as long as the process. Later bad answers
    // still fail, but without a log line.
    static bool loggedId = false;
    static bool loggedKey = false;
    if (data.coreUserId <= 0)
    {
        if (!loggedId)
            CLog::Warning("%s: the answer names core user id %lld, which no player has; the sign-in fails", method,
                          data.coreUserId);
        loggedId = true;
        return false;
    }
    // A null and an empty key count the same. Id 42 with an empty key fails for a login but passes
    // for a mismatch, which needs no session.
    if (needsSession && (data.sessionKey == nullptr || data.sessionKey[0] == '\0'))
    {
        if (!loggedKey)
            CLog::Warning("%s: the answer opens no session; the sign-in fails", method);
        loggedKey = true;
        return false;
    }
    return true;
}
} // namespace

CVornConnectorBase::CVornConnectorBase(const SRpcData& rpcData, const SVornAppDeviceData& device,
                                       IInstallIdProvider& installIds)
    : rpcData(rpcData), device(device), installIds(installIds)
{
}

void CVornConnectorBase::Deliver(int requestId, const SConnectData& data)
{
    for (int i = 0; i < callbacks.GetSize(); ++i)
    {
        if (callbacks[i].requestId == requestId)
        {
            IConnectCallback* callback = callbacks[i].callback;
            // The entry is removed before the callback runs, because the callback may call Connect
            // on this same connector and add a new entry, as the manager does after a mismatch.
            // The loop then ends at once, since the list may have changed. A second answer with
            // the same id finds nothing and is ignored.
            callbacks.RemoveElement(i);
            callback->OnVornConnectCompleted(data);
            return;
        }
    }
}

CVornConnectorVorndom::CVornConnectorVorndom(const SApiInitData& init, const SRpcData& rpcData,
                                             const SVornAppDeviceData& device, IInstallIdProvider& installIds)
    : CVornConnectorBase(rpcData, device, installIds), api(init)
{
}

SignInSource CVornConnectorVorndom::GetSignInSource(EPlatform platform) { return SourceFor(platform, 7, 8, 22); }

void CVornConnectorVorndom::Connect(const IVorndomAccount& account, SignInSource source, Social::ISession*,
                                    IConnectCallback* callback)
{
    SCallbackData record;
    record.requestId =
        api.connect(WithoutSession(rpcData), account.GetCoreUserId(), account.GetUserEmail(), account.GetUserPassword(),
                    Text(device.countryCode), Text(device.locale), source, installIds.GetInstallId(), "", "", *this);
    record.callback = callback;
    // The record is filed only after the API call has returned its id, so the answer must arrive
    // later than that; Deliver ignores an id it does not find.
    callbacks.PushBack(record);
}

void CVornConnectorVorndom::onConnectSuccess(int requestId, const VorndomApiResponseDto& result)
{
    SConnectData data;
    data.network = SIGN_IN_NETWORK_VORNDOM;
    data.coreUserId = result.GetCoreUserId();
    // The texts are passed on as pointers, not copies. A callback must copy what it wants to keep,
    // as the manager does with the key.
    data.sessionKey = result.GetSessionKey();
    data.email = result.GetEmail();
    data.userName = result.GetUsername();
    // Only the two known statuses set success. Any other status relies on SConnectData starting
    // out as unsuccessful and ends as a failed sign-in that still names its network.
    if (std::strcmp(result.GetStatus(), mConnectStatusLogin) == 0)
    {
        data.success = true;
        data.kind = CONNECT_LOGIN;
    }
    else if (std::strcmp(result.GetStatus(), mConnectStatusNewUser) == 0)
    {
        data.success = true;
        data.kind = CONNECT_NEW_USER;
    }
    if (data.success && !IsUsable("AppVorndomApi.connect", data, true))
    {
        Deliver(requestId, FAILED_CALL);
        return;
    }
    Deliver(requestId, data);
}

void CVornConnectorVorndom::onConnectFailed(int requestId, const SRpcError&) { Deliver(requestId, FAILED_CALL); }

CVornConnectorFacebook::CVornConnectorFacebook(const SApiInitData& init, const SRpcData& rpcData,
                                               const SVornAppDeviceData& device, IInstallIdProvider& installIds)
    : CVornConnectorBase(rpcData, device, installIds), api(init)
{
}

SignInSource CVornConnectorFacebook::GetSignInSource(EPlatform platform) { return SourceFor(platform, 1, 3, 21); }

bool CVornConnectorFacebook::CanReconnect(Social::ISession* session)
{
    // An open session alone is not enough, because Connect sends the access token to the backend.
    return session != nullptr && session->GetState() == Social::SESSION_STATE_OPEN &&
           session->GetAccessToken() != nullptr;
}

void CVornConnectorFacebook::Connect(const IVorndomAccount& account, SignInSource source, Social::ISession* session,
                                     IConnectCallback* callback)
{
    // The token is read anew for each call, so a silent reconnect sends the one the session holds
    // at that moment.
    const char* token = session != nullptr ? session->GetAccessToken() : nullptr;
    SCallbackData record;
    record.requestId = api.connectUsingFacebook2(WithoutSession(rpcData), account.GetUserEmail(),
                                                 account.GetUserPassword(), token, true, Text(device.countryCode),
                                                 Text(device.locale), source, installIds.GetInstallId(), "", *this);
    record.callback = callback;
    callbacks.PushBack(record);
}

void CVornConnectorFacebook::Disconnect(Social::ISession* session, bool clearCache)
{
    if (session != nullptr)
    {
        // A cleared cache is for a player who disconnects; a failed attempt keeps it for the next
        // try.
        session->Close(Social::CLOSE_ACTION_USER_NONE,
                       clearCache ? Social::CLOSE_ACTION_CACHE_CLEAR : Social::CLOSE_ACTION_CACHE_KEEP);
    }
}

void CVornConnectorFacebook::onConnectUsingFacebook2Success(int requestId, const ConnectResponse& result)
{
    SConnectData data;
    data.network = SIGN_IN_NETWORK_FACEBOOK;
    data.coreUserId = result.GetCoreUserId();
    data.sessionKey = result.GetSessionKey();
    data.email = result.GetEmail();
    data.userName = result.GetUsername();
    // The position in this list is the kind, so its order must match the enumerators, with
    // CONNECT_NEW_USER at 0. CORE_USER_MISMATCH, for example, is found at index 3 and gives kind
    // 3.
    const char* const statuses[] = {mConnectResponseStatusNewUser, mConnectResponseStatusLogin,
                                    mConnectResponseStatusChangedCoreUser, mConnectResponseStatusCoreUserMismatch};
    for (int kind = CONNECT_NEW_USER; kind <= CONNECT_CORE_USER_MISMATCH; ++kind)
    {
        if (std::strcmp(result.GetStatus(), statuses[kind]) == 0)
        {
            data.success = true;
            data.kind = kind;
        }
    }
    // A mismatch answer only names the account to sign in to next; the others open a session.
    if (data.success &&
        !IsUsable("AppFacebookApi.connectUsingFacebook2", data, data.kind != CONNECT_CORE_USER_MISMATCH))
    {
        Deliver(requestId, FAILED_CALL);
        return;
    }
    Deliver(requestId, data);
}

void CVornConnectorFacebook::onConnectUsingFacebook2Failed(int requestId, const SRpcError&)
{
    // The error's details are dropped here; the callback learns only that the sign-in failed.
    Deliver(requestId, FAILED_CALL);
}

CVornConnectorFactory::CVornConnectorFactory(const SApiInitData& init, const SRpcData& rpcData,
                                             const SVornAppDeviceData& device, IInstallIdProvider& installIds)
    : init(init), rpcData(rpcData), device(device), installIds(installIds)
{
}

// The caller owns the new connector and must delete it. An unknown network gives null, which the
// manager answers by falling back to the account system.
IVornConnector* CVornConnectorFactory::Create(SignInNetwork network)
{
    if (network == SIGN_IN_NETWORK_FACEBOOK)
    {
        return new CVornConnectorFacebook(init, rpcData, device, installIds);
    }
    if (network == SIGN_IN_NETWORK_VORNDOM)
    {
        return new CVornConnectorVorndom(init, rpcData, device, installIds);
    }
    return nullptr;
}
} // namespace Vedozorari
