/*
 * Ties the account, connection and version-check services to the CDerarEvents signals. From
 * construction to destruction it listens to the connection and the accounts, turns their callbacks
 * into event contents and emits them. The calls that connect or disconnect first note the current
 * user id, which a later account change may need as the previous one. Update drives the single
 * start report and the version check that follows it.
 */
#include "derar/core/CDerar.h"

#include "vedozorari/account/CVorndomAccountManager.h"
#include "vedozorari/account/IVorndomAccount.h"
#include "vedozorari/install/CVornAppStartupManager.h"

namespace Derar
{
namespace
{
// The connection manager's states in order, as the game-service states.
const EConnectionState CONNECTION_STATES[] = {
    DISCONNECTED,
    CONNECTING,
    CONNECTED,
    CONNECTION_FAILED,
    CONNECTING_TO_SOCIAL_NETWORK,
    SOCIAL_SESSION_OPENED,
    CONNECTED_TO_SOCIAL_NETWORK,
    SOCIAL_NETWORK_CONNECTION_FAILED,
    SOCIAL_NETWORK_DISCONNECTED,
};
// Taken from the table itself, so the bounds test in OnConnectionStateChange follows when a state
// is added. The table is indexed by the state's number, so its order must match that enum.
const int CONNECTION_STATE_COUNT = sizeof(CONNECTION_STATES) / sizeof(CONNECTION_STATES[0]);
} // namespace

// The listener, API data and RPC data in initData are dereferenced here, so they must be set
// before construction. The services are kept as plain pointers and must outlive this object, whose
// destructor still calls two of them.
CDerar::CDerar(SDerarInitData& initData, Vedozorari::SVornAppDeviceData& device,
               Vedozorari::CVornAppStartupManager* startup, Vedozorari::IAppSocialUserManager* socialUsers,
               Vedozorari::CVornConnectionManager* connection, Vedozorari::CVorndomAccountManager* accounts,
               CVector<IBaseManager*>& managers)
    : initData(initData)
    , startup(startup)
    , socialUsers(socialUsers)
    , connection(connection)
    , accounts(accounts)
    , managers(managers)
    , dispatcher(*initData.listener)
{
    versionChecker =
        new Vedozorari::CClientVersionChecker(*startup, device, *initData.apiInitData, *initData.rpcData, this);
    connection->AddConnectionListener(this);
    accounts->AddAccountChangeListener(this);
}

CDerar::~CDerar()
{
    // Unregistered first, so neither service can call back into an object whose version checker is
    // already deleted.
    connection->RemoveConnectionListener(this);
    accounts->RemoveAccountChangeListener(this);
    delete versionChecker;
}

void CDerar::Initialize()
{
    for (IBaseManager* manager : managers)
        manager->Initialize();
}

void CDerar::Connect(bool silent)
{
    // Noted before the call, because the connection may report another id once it has signed in.
    lastCoreUserId = connection->GetCoreUserId();
    connection->Connect(silent);
}

void CDerar::ConnectToSocialNetwork(bool silent)
{
    lastCoreUserId = connection->GetCoreUserId();
    connection->ConnectToSocialNetwork(Vedozorari::SIGN_IN_NETWORK_FACEBOOK, silent);
}

void CDerar::DisconnectFromSocialNetwork()
{
    // Source and id are read before the disconnect, which may change both; the event below needs
    // the old and the new values side by side.
    const int sourceBefore = connection->GetSignInSource();
    const long long idBefore = connection->GetCoreUserId();
    lastCoreUserId = idBefore;
    connection->DisconnectFromSocialNetwork();
    SInternalStateChangedContent content;
    content.previousCoreUserId = idBefore;
    // Here coreUserId still carries the old id and only newCoreUserId the one after the
    // disconnect, unlike the other two places that fill this content.
    content.coreUserId = idBefore;
    content.newCoreUserId = connection->GetCoreUserId();
    content.previousSignInSource = sourceBefore;
    content.signInSource = connection->GetSignInSource();
    content.installId = CString(InstallId());
    content.action = SInternalStateChangedContent::ACTION_CONNECTION_CHANGED;
    CDerarEvents::InternalStateChanged.Emit(content);
}

void CDerar::Update() { NotifyInstallAndStartOnce(); }

void CDerar::OnVorndomAccountChanged(const Vedozorari::IVorndomAccount& current,
                                     const Vedozorari::IVorndomAccount* previous,
                                     Vedozorari::EVorndomAccountChangeAction action)
{
    long long previousId = previous != nullptr ? previous->GetCoreUserId() : 0;
    // When both accounts show the same id, the previous one tells nothing, so the id noted at the
    // last connect or disconnect call is used. With 9 on both sides and 5 noted, the event says 5
    // to 9.
    if (previousId == current.GetCoreUserId())
        previousId = lastCoreUserId;
    SInternalStateChangedContent content;
    content.previousCoreUserId = previousId;
    content.coreUserId = current.GetCoreUserId();
    content.newCoreUserId = current.GetCoreUserId();
    // Both sides get the present source: an account change is reported as a change of user, not of
    // sign-in source.
    content.previousSignInSource = connection->GetSignInSource();
    content.signInSource = content.previousSignInSource;
    content.installId = CString(InstallId());
    if (action == Vedozorari::VORNDOM_ACCOUNT_CHANGE_CORE_USER_ID)
        content.action = SInternalStateChangedContent::ACTION_USER_UPDATED;
    else if (action == Vedozorari::VORNDOM_ACCOUNT_CHANGE_NEW_ACCOUNT)
        content.action = SInternalStateChangedContent::ACTION_USER_CHANGED;
    else
        return;
    CDerarEvents::InternalStateChanged.Emit(content);
}

void CDerar::OnConnectionStateChange(EVornConnectionState state)
{
    // Guards the table lookup: a state number outside the table is dropped without an event.
    if (static_cast<int>(state) < 0 || static_cast<int>(state) >= CONNECTION_STATE_COUNT)
        return;
    CDerarEvents::ConnectionStateChanged.Emit(CONNECTION_STATES[state]);
}

void CDerar::OnConnectDone(SVornConnectionResult& result)
{
    // Result 1 is reported as a plain disconnect and 0 goes on to the success events; other
    // results emit nothing here.
    if (result.result == 1)
    {
        CDerarEvents::ConnectionStateChanged.Emit(DISCONNECTED);
        return;
    }
    if (result.result != 0)
        return;
    SInternalStateChangedContent content;
    // The previous id comes from the result, while the new one is asked of the connection as it
    // stands now.
    content.previousCoreUserId = result.coreUserId;
    content.coreUserId = connection->GetCoreUserId();
    content.newCoreUserId = content.coreUserId;
    content.previousSignInSource = connection->GetSignInSource();
    content.signInSource = content.previousSignInSource;
    content.installId = CString(InstallId());
    content.action = SInternalStateChangedContent::ACTION_CONNECTION_CHANGED;
    CDerarEvents::InternalStateChanged.Emit(content);

    // Sent after the state change, so handlers of the two events below run when the new user id
    // has already been announced.
    SConnectionEstablishedContent established;
    established.signInSource = connection->GetSignInSource();
    CDerarEvents::ConnectionEstablished.Emit(established);

    SSocialNetworkConnectedContent social;
    social.session = connection->GetSession();
    social.signInNetwork = result.network;
    CDerarEvents::SocialNetworkConnected.Emit(social);
}

void CDerar::OnCheckClientVersionStarted() { CDerarEvents::VersionCheckStarted.Emit(false); }

void CDerar::OnCheckClientVersionComplete(SCheckClientVersionResponse& response)
{
    SVersionCheckFinishedContent content;
    // After a failed check both flags keep their initial values, and the event is still sent, so
    // whoever saw the check start also sees it finish.
    if (response.failed == 0)
    {
        content.newVersionAvailable = response.newVersionAvailable;
        content.updateRequired = response.updateRequired;
    }
    CDerarEvents::VersionCheckFinished.Emit(content);
}

void CDerar::NotifyInstallAndStartOnce()
{
    if (startReported)
        return;
    // Set before the calls, so an Update reached from inside them cannot report the start twice.
    startReported = true;
    // No install referrer on this platform.
    startup->OnAppStart("");
    versionChecker->CheckClientVersion();
}

const char* CDerar::InstallId() const { return startup->GetInstallId(); }
} // namespace Derar
