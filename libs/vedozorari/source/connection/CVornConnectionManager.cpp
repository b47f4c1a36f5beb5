/*
 * Signs the player in: it opens a session for the chosen network, then has that network's
 * connector sign in an account with the backend. Requests are queued and started from Update, and
 * the answers arrive as callbacks that lead to UpdateStateOnSuccess or UpdateStateOnFailure.
 * Success puts the session key into the shared rpcData and the network into a file before the
 * listeners hear of it. Failure queues another attempt until attemptLimit is reached, so Update
 * has to keep running for a sign-in to finish.
 */
#include "vedozorari/connection/CVornConnectionManager.h"

#include "core/base/CLog.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozorari-common/persistence/IPersistenceManager.h"
#include "vedozorari-common/rpc/SRpcData.h"
#include "vedozorari/account/IVorndomAccount.h"
#include "vedozorari/account/IVorndomAccountManager.h"

#include <string>

namespace Vedozorari
{
const char* const CVornConnectionManager::mVornConnectionDataFilename = "vorn-connection-data.dat";

namespace
{
typedef IVornConnectionListener L;
} // namespace

CVornConnectionManager::CVornConnectionManager(ISocialSessionFactory& sessions, IVornConnectorFactory& connectors,
                                               SRpcData& rpcData, EPlatform platform,
                                               const IPersistenceManager& persistence, IVorndomAccountManager& accounts,
                                               int attemptLimit)
    : sessionFactory(sessions)
    , connectorFactory(connectors)
    , connector(nullptr)
    , session(nullptr)
    , rpcData(rpcData)
    , platform(platform)
    , persistence(persistence)
    , accounts(accounts)
    , attemptLimit(attemptLimit)
    , failureCount(0)
    , connecting(false)
    , storedNetwork(SIGN_IN_NETWORK_VORNDOM)
    , pendingAccount(nullptr)
    , lastSilent(false)
{
    // Loading comes last because a missing file is written at once with the default network set
    // above.
    LoadVornConnectionData();
}

CVornConnectionManager::~CVornConnectionManager()
{
    delete connector;
    if (session != nullptr)
    {
        // The manager unhooks itself first so that closing the session cannot call back into an
        // object being destroyed.
        session->RemoveSessionListener(this);
        delete session;
    }
}

void CVornConnectionManager::LoadVornConnectionData()
{
    if (!persistence.Exists(mVornConnectionDataFilename, 0))
    {
        SaveVornConnectionData();
        return;
    }
    std::string text;
    persistence.LoadText(mVornConnectionDataFilename, text, 0);
    Json::CJsonParser parser;
    Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (!parser.IsValid() || parser.GetRoot() == nullptr)
    {
        CLog::Warning("Connection file \"%s\" is unreadable; signing in through the account system",
                      mVornConnectionDataFilename);
        return;
    }
    const Json::CJsonNode* network = parser.GetRoot()->GetObjectValue("signInNetwork");
    // The number is not range-checked here; ProcessConnect deals with a network the factories do
    // not know. A readable file without an integer entry means Facebook, whereas a missing or
    // unreadable file leaves the constructor's VORNDOM in place.
    storedNetwork = network != nullptr && network->GetType() == Json::CJsonNode::JSON_INTEGER
                        ? static_cast<SignInNetwork>(network->GetInteger())
                        : SIGN_IN_NETWORK_FACEBOOK;
}

void CVornConnectionManager::SaveVornConnectionData()
{
    Json::CJsonNode root(Json::CJsonNode::JSON_OBJECT);
    root.AddObjectValue("signInNetwork", storedNetwork);
    const std::string text = Json::CJsonEncoder::Encode(root);
    if (!persistence.SaveText(mVornConnectionDataFilename, text.c_str(), static_cast<unsigned int>(text.size()), 0))
    {
        CLog::Warning("Could not write the connection file \"%s\"", mVornConnectionDataFilename);
    }
}

// Listeners are not owned. Each one must remove itself before it is destroyed, as CSessionRenewal
// does in its destructor.
void CVornConnectionManager::AddConnectionListener(IVornConnectionListener* listener) { listeners.PushBack(listener); }

// Only the first match goes, so a listener added twice must be removed twice. An unknown listener
// is ignored.
void CVornConnectionManager::RemoveConnectionListener(IVornConnectionListener* listener)
{
    for (int i = 0; i < listeners.GetSize(); ++i)
    {
        if (listeners[i] == listener)
        {
            listeners.RemoveElement(i);
            return;
        }
    }
}

void CVornConnectionManager::Update()
{
    if (actions.GetSize() > 0)
    {
        // The action is copied because its element is removed before it is used. One request is
        // started per call, the newest first.
        const SConnectAction action = actions[actions.GetSize() - 1];
        actions.RemoveElement(actions.GetSize() - 1);
        ProcessConnect(action.network, action.silent);
    }
    if (session != nullptr)
    {
        session->Poll();
    }
}

void CVornConnectionManager::Connect(bool silent) { ConnectToSocialNetwork(storedNetwork, silent); }

void CVornConnectionManager::ConnectToSocialNetwork(SignInNetwork network, bool silent)
{
    // A request made while a sign-in runs is dropped, not kept for later. UpdateStateOnFailure
    // therefore clears the flag before it asks for the next attempt.
    if (connecting)
    {
        return;
    }
    SConnectAction action;
    action.network = network;
    action.silent = silent;
    actions.PushBack(action);
}

// Both go together because a connector works with a session of its own network. The null pointers
// make the next ProcessConnect create new ones.
void CVornConnectionManager::DropConnectorAndSession()
{
    delete connector;
    connector = nullptr;
    if (session != nullptr)
    {
        session->RemoveSessionListener(this);
        delete session;
        session = nullptr;
    }
}

void CVornConnectionManager::ProcessConnect(SignInNetwork network, bool silent)
{
    // For an unchanged network the connector and session are used again, so a retry does not
    // rebuild them.
    if (connector != nullptr && connector->GetSignInNetwork() != network)
    {
        ReportState(L::STATE_DROPPED);
        DropConnectorAndSession();
    }
    if (connector == nullptr)
    {
        connector = connectorFactory.Create(network);
    }
    if (session == nullptr)
    {
        session = sessionFactory.Create(network);
        if (session != nullptr)
        {
            session->AddSessionListener(this);
        }
    }
    if (connector == nullptr || session == nullptr)
    {
        // A network neither factory knows (a hand-edited connection file): fall back to the
        // account system rather than leave the game without a sign-in.
        CLog::Warning("No sign-in for network %d; using the account system", network);
        DropConnectorAndSession();
        storedNetwork = SIGN_IN_NETWORK_VORNDOM;
        SaveVornConnectionData();
        // The check ends the recursion: an unknown network falls back once, and a failing VORNDOM
        // does not call itself again.
        if (network != SIGN_IN_NETWORK_VORNDOM)
        {
            ProcessConnect(SIGN_IN_NETWORK_VORNDOM, silent);
        }
        return;
    }
    ReportState(network == SIGN_IN_NETWORK_VORNDOM ? L::STATE_VORNDOM_CONNECTING : L::STATE_SOCIAL_CONNECTING);
    // The flag and lastSilent are set before Open, since the session may answer from inside that
    // call. Set afterwards, connecting would stay true after an immediate failure and block later
    // requests.
    connecting = true;
    lastSilent = silent;
    session->Open("", silent);
}

void CVornConnectionManager::OnSessionOpen(Social::ISession*, const Social::CSessionInfo&)
{
    // From here on a retry uses this network. Until a session has opened, Connect still goes to
    // the network stored earlier. The file itself is written only when the whole sign-in succeeds.
    storedNetwork = connector->GetSignInNetwork();
    if (storedNetwork != SIGN_IN_NETWORK_VORNDOM)
    {
        ReportState(L::STATE_SOCIAL_SIGNED_IN);
    }
    connector->Connect(accounts.GetActiveVorndomAccount(), GetSignInSource(), session, this);
}

void CVornConnectionManager::OnSessionOpenFailed(Social::ISession*, const char*, Social::EOpenSessionResult)
{
    UpdateStateOnFailure(connector != nullptr ? connector->GetSignInNetwork() : SIGN_IN_NETWORK_NONE);
}

void CVornConnectionManager::OnVornConnectCompleted(const IVornConnector::SConnectData& data)
{
    const SignInSource source = GetSignInSource();
    if (!data.success)
    {
        UpdateStateOnFailure(data.network);
        return;
    }
    // After a mismatch the answer belongs to the pending account, not to the active one.
    const IVorndomAccount& account = pendingAccount != nullptr ? *pendingAccount : accounts.GetActiveVorndomAccount();
    // The id is read before the handlers below can change it, because the listeners are given the
    // id the account had before this sign-in.
    const long long earlierId = account.GetCoreUserId();
    switch (data.kind)
    {
    case IVornConnector::CONNECT_NEW_USER:
        OnNewVorndomUserCreated(data.coreUserId, data.email, data.userName);
        break;
    case IVornConnector::CONNECT_LOGIN:
        // With a stored id of 0 and an answer of 42 the account simply takes 42. With a stored 42
        // and an answer of 57 the id counts as changed. Equal ids need no account change.
        if (earlierId == 0 && data.coreUserId != 0)
        {
            HandleEmptyCoreUserIdBug(data.coreUserId);
        }
        else if (earlierId != data.coreUserId)
        {
            OnChangedCoreUserId(data.coreUserId);
        }
        break;
    case IVornConnector::CONNECT_CHANGED_CORE_USER:
        OnChangedCoreUserId(data.coreUserId);
        break;
    case IVornConnector::CONNECT_CORE_USER_MISMATCH:
        // The backend wants another account, so a second sign-in is made for it while connecting
        // stays true. That account becomes active only if this sign-in succeeds; a failure clears
        // the pointer and leaves the active account as it was.
        pendingAccount = GetOrCreateNextVorndomAccount(data.coreUserId);
        connector->Connect(*pendingAccount, GetSignInSource(), session, this);
        return;
    default:
        UpdateStateOnFailure(data.network);
        return;
    }
    UpdateStateOnSuccess(data.network, data.sessionKey, earlierId, source);
}

void CVornConnectionManager::ActivatePendingAccount()
{
    if (pendingAccount != nullptr)
    {
        accounts.SetActiveVorndomAccount(*pendingAccount, VORNDOM_ACCOUNT_CHANGE_NEW_ACCOUNT);
        pendingAccount = nullptr;
    }
}

void CVornConnectionManager::OnNewVorndomUserCreated(long long coreUserId, const char* email, const char* name)
{
    // The pending account must become active first, or the details would be written to the account
    // being left.
    ActivatePendingAccount();
    IVorndomAccount& active = accounts.GetActiveVorndomAccount();
    const IVorndomAccount* owner = accounts.GetVorndomAccountForCoreUserId(coreUserId);
    // The details are stored only if the id is free or already belongs to this account, so that
    // two local accounts do not share one id.
    if (owner == nullptr || owner == &active)
    {
        accounts.SetNewUserDetails(active, coreUserId, email, name);
    }
}

void CVornConnectionManager::OnChangedCoreUserId(long long coreUserId)
{
    ActivatePendingAccount();
    // After a mismatch the activated account was found or created under its id, so there is
    // usually nothing left to set. An id held by another account is not assigned twice.
    if (accounts.GetVorndomAccountForCoreUserId(coreUserId) == nullptr)
    {
        accounts.SetCoreUserId(accounts.GetActiveVorndomAccount(), coreUserId);
    }
}

void CVornConnectionManager::HandleEmptyCoreUserIdBug(long long coreUserId)
{
    ActivatePendingAccount();
    // Unlike OnChangedCoreUserId, this sets the id without looking for another owner.
    accounts.SetCoreUserId(accounts.GetActiveVorndomAccount(), coreUserId);
}

IVorndomAccount* CVornConnectionManager::GetOrCreateNextVorndomAccount(long long coreUserId)
{
    IVorndomAccount* account = accounts.GetVorndomAccountForCoreUserId(coreUserId);
    return account != nullptr ? account : accounts.AddVorndomAccount(nullptr, nullptr, nullptr, coreUserId);
}

void CVornConnectionManager::UpdateSessionKey(const char* sessionKey)
{
    // A null key means signed out and clears the stored one, since a string cannot be assigned
    // from a null pointer.
    if (sessionKey != nullptr)
    {
        rpcData.sessionKey = sessionKey;
    }
    else
    {
        rpcData.sessionKey.clear();
    }
}

void CVornConnectionManager::UpdateStateOnSuccess(SignInNetwork network, const char* sessionKey, long long coreUserId,
                                                  SignInSource source)
{
    // This covers a login whose id already matched, where no handler has run. For example, a
    // mismatch names 57, the second sign-in answers LOGIN with 57, and the account is activated
    // here.
    ActivatePendingAccount();
    storedNetwork = network;
    // The key must be in place before ReportDone, because CSessionRenewal reads it from rpcData to
    // resend the held calls.
    UpdateSessionKey(sessionKey);
    SaveVornConnectionData();
    connecting = false;
    failureCount = 0;
    ReportState(network == SIGN_IN_NETWORK_VORNDOM ? L::STATE_VORNDOM_CONNECTED : L::STATE_SOCIAL_CONNECTED);
    L::SVornConnectionResult result;
    result.result = 0;
    result.network = network;
    result.coreUserId = coreUserId;
    result.source = source;
    ReportDone(result);
}

void CVornConnectionManager::UpdateStateOnFailure(SignInNetwork network)
{
    pendingAccount = nullptr;
    connecting = false;
    ++failureCount;
    if (connector != nullptr && session != nullptr)
    {
        // The cache is kept because a retry may follow; only a disconnect by request clears it.
        connector->Disconnect(session, false);
    }
    ReportState(network == SIGN_IN_NETWORK_VORNDOM ? L::STATE_VORNDOM_FAILED : L::STATE_SOCIAL_FAILED);
    // With a limit of 3, the first and second failures queue another attempt and the third reports
    // the result. Listeners thus get one OnConnectDone for the whole series, though each failure
    // reports its state. The count then starts again at 0.
    if (failureCount < attemptLimit)
    {
        Connect(lastSilent);
        return;
    }
    failureCount = 0;
    L::SVornConnectionResult result;
    result.result = 1;
    result.network = network;
    result.coreUserId = 0;
    result.source = SIGN_IN_SOURCE_UNKNOWN;
    ReportDone(result);
}

void CVornConnectionManager::DisconnectFromSocialNetwork()
{
    if (connector != nullptr && session != nullptr)
    {
        connector->Disconnect(session, true);
    }
    // Queued requests go before Connect adds its own, so that an older social request cannot undo
    // the disconnect.
    actions.Clear();
    storedNetwork = SIGN_IN_NETWORK_VORNDOM;
    SaveVornConnectionData();
    UpdateSessionKey(nullptr);
    ReportState(L::STATE_DROPPED);
    ReportState(L::STATE_SIGNED_OUT);
    // The player goes on with the account system. ProcessConnect drops the social connector and
    // session when it sees the different network.
    Connect(true);
}

bool CVornConnectionManager::IsSilentReconnectAllowed()
{
    return !connecting && connector != nullptr && connector->CanReconnect(session);
}

// The open session is used as it is, without a new Open. Callers ask IsSilentReconnectAllowed
// first, and the answer takes the usual way through OnVornConnectCompleted.
void CVornConnectionManager::SilentlyReconnect()
{
    if (connector == nullptr)
    {
        return;
    }
    if (storedNetwork != SIGN_IN_NETWORK_VORNDOM)
    {
        ReportState(L::STATE_SOCIAL_CONNECTING);
    }
    connector->Connect(accounts.GetActiveVorndomAccount(), GetSignInSource(), session, this);
}

void CVornConnectionManager::HandleUrl(const char* url)
{
    // Only a login this manager started may take an opened URL; anything else could force a
    // sign-in nobody asked for. The URL itself may carry a token, so it is never logged.
    if (url != nullptr && connecting && session != nullptr && connector != nullptr &&
        connector->GetSignInNetwork() != SIGN_IN_NETWORK_VORNDOM)
    {
        session->HandleUrl(url);
        return;
    }
    CLog::Info("Dropped an opened URL: no social sign-in is under way");
}

void CVornConnectionManager::HandleGotFocus()
{
    if (session != nullptr)
    {
        session->HandleAppGotFocus();
    }
}

void CVornConnectionManager::HandleLostFocus()
{
    if (session != nullptr)
    {
        session->HandleAppLostFocus();
    }
}

void CVornConnectionManager::HandleWillTerminate()
{
    if (session != nullptr)
    {
        session->HandleAppWillTerminate();
    }
}

SignInSource CVornConnectionManager::GetSignInSource()
{
    return connector != nullptr ? connector->GetSignInSource(platform) : SIGN_IN_SOURCE_UNKNOWN;
}

long long CVornConnectionManager::GetCoreUserId() { return accounts.GetActiveVorndomAccount().GetCoreUserId(); }

void CVornConnectionManager::ReportState(IVornConnectionListener::EVornConnectionState state)
{
    // The copy keeps the indices valid when a listener adds or removes one during its callback;
    // such a change counts from the next report on.
    const CVector<IVornConnectionListener*> told = listeners;
    for (int i = 0; i < told.GetSize(); ++i)
    {
        told[i]->OnConnectionStateChange(state);
    }
}

// The listeners receive the same local result by reference, so a change made by one is seen by
// those after it.
void CVornConnectionManager::ReportDone(IVornConnectionListener::SVornConnectionResult result)
{
    const CVector<IVornConnectionListener*> told = listeners;
    for (int i = 0; i < told.GetSize(); ++i)
    {
        told[i]->OnConnectDone(result);
    }
}
} // namespace Vedozorari
