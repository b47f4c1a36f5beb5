#pragma once
// The game's social sessions: the account system's own session, or a Facebook session on the
// host's stand-in with the application's id and secret.

#include "core/strings/CString.h"
#include "vedozorari/connection/IVornConnector.h"

#include <memory>

namespace Fb
{
class CRequestBridge;
}

namespace Http
{
class IHttpAsyncSender;
}

namespace Vedozorari
{
class ITimeProvider;
}

class CSocialSessionFactoryImpl : public Vedozorari::ISocialSessionFactory
{
public:
    static const char* const mFacebookProfileFileName;

    // profileFolder holds the stand-in's profile; time is kept by reference.
    CSocialSessionFactoryImpl(const char* appId, const char* appSecret, const char* profileFolder,
                              Vedozorari::ITimeProvider& time);
    // The Facebook stand-in's requests to friends go on to the backend at host and port (TLS
    // when https) through the transport, which must outlive this factory.
    CSocialSessionFactoryImpl(const char* appId, const char* appSecret, const char* profileFolder,
                              Vedozorari::ITimeProvider& time, Http::IHttpAsyncSender& transport, const char* host,
                              int port, bool https);
    ~CSocialSessionFactoryImpl() override;

    Social::ISession* Create(Vedozorari::SignInNetwork network) override;
    Vedozorari::SignInNetwork GetSignInNetwork(const char* url) override;

private:
    CString appId;
    CString appSecret;
    CString profilePath;
    Vedozorari::ITimeProvider& time;
    // Outlives the sessions made here, which the connection manager deletes first.
    std::unique_ptr<Fb::CRequestBridge> bridge;
};
