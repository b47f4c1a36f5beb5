/*
 * Drives a sign-in from request to report. A request becomes an SConnectAction, ProcessConnect
 * works with a session and a connector for its network, and the answer comes back through
 * OnSessionOpen and OnVornConnectCompleted. UpdateStateOnSuccess or UpdateStateOnFailure then
 * settles the outcome, and ReportState and ReportDone pass it to the listeners. The manager also
 * serves other code as the provider of the sign-in source and the core user id. Update has to be
 * called regularly, or queued requests do not move.
 */
#pragma once
// Signs the game in to the backend through a social network or the account system and keeps
// the result: queued connects run one per frame (newest first), failed attempts are retried up
// to the limit, the accounts follow the answers, the session key goes into SRpcData and the
// chosen network into "vorn-connection-data.dat". Session keys and passwords are never logged.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "vedozorari/connection/IVornConnector.h"
#include "vedozorari/social/ISession.h"

namespace Vedozorari
{
class IPersistenceManager;
class IVorndomAccount;
class IVorndomAccountManager;
struct SRpcData;

class IVornConnectionListener
{
public:
    // Values 1 to 3 belong to the account system and 4 to 7 to a social network. The social path
    // has one step more: SIGNED_IN (5) stands between CONNECTING (4) and CONNECTED (6).
    enum EVornConnectionState
    {
        STATE_SIGNED_OUT = 0,
        STATE_VORNDOM_CONNECTING = 1,
        STATE_VORNDOM_CONNECTED = 2,
        STATE_VORNDOM_FAILED = 3,
        STATE_SOCIAL_CONNECTING = 4,
        STATE_SOCIAL_SIGNED_IN = 5,
        STATE_SOCIAL_CONNECTED = 6,
        STATE_SOCIAL_FAILED = 7,
        STATE_DROPPED = 8,
    };

    // A default-constructed result reads as success, since result starts at 0, so a failure must
    // set it to 1. IVornConnector::SConnectData works the other way round: its success flag starts
    // false.
    struct SVornConnectionResult
    {
        // 0 success, 1 failure.
        int result = 0;
        SignInNetwork network = SIGN_IN_NETWORK_NONE;
        // The id the connect was made with; 0 on failure.
        long long coreUserId = 0;
        SignInSource source = SIGN_IN_SOURCE_UNKNOWN;
    };

    virtual ~IVornConnectionListener() {}
    virtual void OnConnectionStateChange(EVornConnectionState state) = 0;
    // The result is passed by non-const reference, so a listener can alter it. ReportDone takes
    // its argument by value, which keeps such edits away from its caller's copy.
    virtual void OnConnectDone(SVornConnectionResult& result) = 0;
};

class IVornConnectionManager
{
public:
    virtual ~IVornConnectionManager() {}
    virtual void AddConnectionListener(IVornConnectionListener* listener) = 0;
    // Listeners are held as raw pointers, so one must be removed before it is destroyed, or the
    // next report calls through a dangling pointer.
    virtual void RemoveConnectionListener(IVornConnectionListener* listener) = 0;
    virtual void Update() = 0;
    virtual void Connect(bool silent) = 0;
    virtual void ConnectToSocialNetwork(SignInNetwork network, bool silent) = 0;
    virtual void DisconnectFromSocialNetwork() = 0;
    virtual bool IsSilentReconnectAllowed() = 0;
    virtual void SilentlyReconnect() = 0;
    virtual SignInNetwork GetSignInNetwork() = 0;
    virtual Social::ISession* GetSession() = 0;
    virtual void HandleUrl(const char* url) = 0;
    virtual void HandleGotFocus() = 0;
    virtual void HandleLostFocus() = 0;
    virtual void HandleWillTerminate() = 0;
};

class CVornConnectionManager : public IVornConnectionManager,
                               public IVornConnector::IConnectCallback,
                               public ISignInSourceProvider,
                               public ICoreUserIdProvider,
                               private Social::ISessionListener
{
public:
    // Renaming the file would make existing installations lose their stored network, as it would
    // no longer be found under the new name.
    static const char* const mVornConnectionDataFilename;

    // The platform and the attempt limit are copied; the other arguments are kept by reference and
    // must outlive the manager.
    CVornConnectionManager(ISocialSessionFactory& sessions, IVornConnectorFactory& connectors, SRpcData& rpcData,
                           EPlatform platform, const IPersistenceManager& persistence, IVorndomAccountManager& accounts,
                           int attemptLimit);
    ~CVornConnectionManager() override;
    // The connector and the session come from factories whose caller owns the result. A copy would
    // hold the same two raw pointers, and both managers would release them.
    CVornConnectionManager(const CVornConnectionManager&) = delete;
    CVornConnectionManager& operator=(const CVornConnectionManager&) = delete;

    void AddConnectionListener(IVornConnectionListener* listener) override;
    void RemoveConnectionListener(IVornConnectionListener* listener) override;
    void Update() override;
    void Connect(bool silent) override;
    void ConnectToSocialNetwork(SignInNetwork network, bool silent) override;
    void DisconnectFromSocialNetwork() override;
    bool IsSilentReconnectAllowed() override;
    void SilentlyReconnect() override;
    // Gives the remembered choice of network, which does not by itself mean that a sign-in is in
    // place.
    SignInNetwork GetSignInNetwork() override { return storedNetwork; }
    Social::ISession* GetSession() override { return session; }
    void HandleUrl(const char* url) override;
    void HandleGotFocus() override;
    void HandleLostFocus() override;
    void HandleWillTerminate() override;

    // The texts in data are valid only during this call, so the session key, e-mail and name must
    // be copied before it returns.
    void OnVornConnectCompleted(const IVornConnector::SConnectData& data) override;
    SignInSource GetSignInSource() override;
    long long GetCoreUserId() override;

private:
    struct SConnectAction
    {
        SignInNetwork network = SIGN_IN_NETWORK_VORNDOM;
        bool silent = false;
    };

    // ISessionListener is a private base: sessions report here, but outside code cannot treat the
    // manager as a session listener.
    void OnSessionOpen(Social::ISession* session, const Social::CSessionInfo& info) override;
    void OnSessionOpenFailed(Social::ISession* session, const char* error, Social::EOpenSessionResult result) override;
    void OnSessionClose(Social::ISession*) override {}
    void OnPublishPermissionsRequested(Social::ISession*, const char*, Social::EOpenSessionResult) override {}

    void LoadVornConnectionData();
    void SaveVornConnectionData();
    void ProcessConnect(SignInNetwork network, bool silent);
    void DropConnectorAndSession();
    void ActivatePendingAccount();
    // Has the argument order of SetNewUserDetails: id, e-mail, name.
    void OnNewVorndomUserCreated(long long coreUserId, const char* email, const char* name);
    void OnChangedCoreUserId(long long coreUserId);
    void HandleEmptyCoreUserIdBug(long long coreUserId);
    IVorndomAccount* GetOrCreateNextVorndomAccount(long long coreUserId);
    void UpdateSessionKey(const char* sessionKey);
    void UpdateStateOnSuccess(SignInNetwork network, const char* sessionKey, long long coreUserId, SignInSource source);
    void UpdateStateOnFailure(SignInNetwork network);
    void ReportState(IVornConnectionListener::EVornConnectionState state);
    void ReportDone(IVornConnectionListener::SVornConnectionResult result);

    CVector<IVornConnectionListener*> listeners;
    ISocialSessionFactory& sessionFactory;
    IVornConnectorFactory& connectorFactory;
    // The raw pointers, counters and flags from here on have no default initialiser, so the
    // constructor must set each of them; a field added here needs the same.
    IVornConnector* connector;
    Social::ISession* session;
    // Not const, unlike in the connectors: the manager writes the session key here and they only
    // read the record.
    SRpcData& rpcData;
    // Kept because a connector's GetSignInSource needs the platform, while the manager's own takes
    // no argument.
    EPlatform platform;
    const IPersistenceManager& persistence;
    IVorndomAccountManager& accounts;
    int attemptLimit;
    int failureCount;
    bool connecting;
    SignInNetwork storedNetwork;
    IVorndomAccount* pendingAccount;
    bool lastSilent;
    CVector<SConnectAction> actions;
};
} // namespace Vedozorari
