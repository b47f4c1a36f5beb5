#pragma once
// Performs the backend sign-in for one network and turns the answer into one neutral record.

#include "vedozorari/connection/SignIn.h"

namespace Social
{
class ISession;
}

namespace Vedozorari
{
class IVorndomAccount;

class IVornConnector
{
public:
    enum EConnectKind
    {
        CONNECT_NEW_USER = 0,
        CONNECT_LOGIN = 1,
        CONNECT_CHANGED_CORE_USER = 2,
        CONNECT_CORE_USER_MISMATCH = 3,
        CONNECT_NOT_SIGNED_IN = 4,
    };

    // The texts point into the answer and are valid only during the callback.
    struct SConnectData
    {
        bool success = false;
        int kind = CONNECT_NOT_SIGNED_IN;
        SignInNetwork network = SIGN_IN_NETWORK_NONE;
        long long coreUserId = 0;
        const char* sessionKey = nullptr;
        const char* email = nullptr;
        const char* userName = nullptr;
    };

    class IConnectCallback
    {
    public:
        virtual ~IConnectCallback() {}
        virtual void OnVornConnectCompleted(const SConnectData& data) = 0;
    };

    virtual ~IVornConnector() {}
    virtual SignInNetwork GetSignInNetwork() = 0;
    virtual SignInSource GetSignInSource(EPlatform platform) = 0;
    virtual bool CanReconnect(Social::ISession* session) = 0;
    virtual void Connect(const IVorndomAccount& account, SignInSource source, Social::ISession* session,
                         IConnectCallback* callback) = 0;
    virtual void Disconnect(Social::ISession* session, bool clearCache) = 0;
};

class IVornConnectorFactory
{
public:
    virtual ~IVornConnectorFactory() {}
    // Null for a network without a connector; the caller owns the result.
    virtual IVornConnector* Create(SignInNetwork network) = 0;
};

class ISocialSessionFactory
{
public:
    virtual ~ISocialSessionFactory() {}
    // Null for a network without a session; the caller owns the result.
    virtual Social::ISession* Create(SignInNetwork network) = 0;
    // The network an opened URL belongs to, SIGN_IN_NETWORK_NONE for none.
    virtual SignInNetwork GetSignInNetwork(const char* url) = 0;
};
} // namespace Vedozorari
