/*
 * Turns two differently shaped backend answers into the one SConnectData record the connection
 * manager understands. Connect starts an API call and keeps its request id with the callback; the
 * success or failure handler later receives that id, fills the record and passes both to Deliver,
 * which finds the callback. Each connector is itself the response listener of its API object,
 * through a private base.
 */
#pragma once
// The two sign-in connectors: the maker's account system ("AppVorndomApi.connect") and
// Facebook ("AppFacebookApi.connectUsingFacebook2"), and the factory that picks one by
// network. Answers are matched to their callbacks by request id; records of calls in flight
// go with the connector.

#include "core/containers/CVector.h"
#include "vedozorari-clientapi/account/AppVorndomApi.h"
#include "vedozorari-clientapi/facebook/AppFacebookApi.h"
#include "vedozorari/connection/IVornConnector.h"

namespace Vedozorari
{
struct SApiInitData;
struct SRpcData;

class CVornConnectorBase : public IVornConnector
{
protected:
    CVornConnectorBase(const SRpcData& rpcData, const SVornAppDeviceData& device, IInstallIdProvider& installIds);

    // One entry for each call in flight. The id is the link between Connect and the answer, as the
    // response handlers receive no callback pointer.
    struct SCallbackData
    {
        int requestId = 0;
        IConnectCallback* callback = nullptr;
    };

    void Deliver(int requestId, const SConnectData& data);

    // Held by reference, so a connector reads the values current when it uses them, such as a
    // session key written after it was built.
    const SRpcData& rpcData;
    const SVornAppDeviceData& device;
    // Not const because GetInstallId is a non-const method.
    IInstallIdProvider& installIds;
    CVector<SCallbackData> callbacks;
};

class CVornConnectorVorndom : public CVornConnectorBase, private IAppVorndomApiConnectResponseListener
{
public:
    static const char* const mConnectStatusNewUser;
    static const char* const mConnectStatusLogin;

    CVornConnectorVorndom(const SApiInitData& init, const SRpcData& rpcData, const SVornAppDeviceData& device,
                          IInstallIdProvider& installIds);

    SignInNetwork GetSignInNetwork() override { return SIGN_IN_NETWORK_VORNDOM; }
    SignInSource GetSignInSource(EPlatform platform) override;
    // Needs no social session, so the argument is ignored and may be null; for the same reason
    // Disconnect has nothing to do.
    bool CanReconnect(Social::ISession*) override { return true; }
    void Connect(const IVorndomAccount& account, SignInSource source, Social::ISession* session,
                 IConnectCallback* callback) override;
    void Disconnect(Social::ISession*, bool) override {}

private:
    void onConnectSuccess(int requestId, const VorndomApiResponseDto& result) override;
    void onConnectFailed(int requestId, const SRpcError& error) override;

    AppVorndomApi api;
};

// Has four status texts where the account system has two: the changed and the mismatched core user
// correspond to kinds 2 and 3 of EConnectKind.
class CVornConnectorFacebook : public CVornConnectorBase, private IAppFacebookApiConnectUsingFacebook2ResponseListener
{
public:
    static const char* const mConnectResponseStatusLogin;
    static const char* const mConnectResponseStatusNewUser;
    static const char* const mConnectResponseStatusChangedCoreUser;
    static const char* const mConnectResponseStatusCoreUserMismatch;

    CVornConnectorFacebook(const SApiInitData& init, const SRpcData& rpcData, const SVornAppDeviceData& device,
                           IInstallIdProvider& installIds);

    SignInNetwork GetSignInNetwork() override { return SIGN_IN_NETWORK_FACEBOOK; }
    SignInSource GetSignInSource(EPlatform platform) override;
    // Unlike the account system's version, the answer depends on the session passed in.
    bool CanReconnect(Social::ISession* session) override;
    void Connect(const IVorndomAccount& account, SignInSource source, Social::ISession* session,
                 IConnectCallback* callback) override;
    void Disconnect(Social::ISession* session, bool clearCache) override;

private:
    void onConnectUsingFacebook2Success(int requestId, const ConnectResponse& result) override;
    void onConnectUsingFacebook2Failed(int requestId, const SRpcError& error) override;

    AppFacebookApi api;
};

class CVornConnectorFactory : public IVornConnectorFactory
{
public:
    // Everything is kept by reference and must outlive the factory and its connectors.
    CVornConnectorFactory(const SApiInitData& init, const SRpcData& rpcData, const SVornAppDeviceData& device,
                          IInstallIdProvider& installIds);

    // Connectors exist for FACEBOOK (0) and VORNDOM (3); another value, such as NONE (7), gives
    // null, so the result must be tested.
    IVornConnector* Create(SignInNetwork network) override;

private:
    // These four are what both connector constructors take, in the same order, so a new connector
    // with that signature needs no change to the factory's fields.
    const SApiInitData& init;
    const SRpcData& rpcData;
    const SVornAppDeviceData& device;
    IInstallIdProvider& installIds;
};
} // namespace Vedozorari
