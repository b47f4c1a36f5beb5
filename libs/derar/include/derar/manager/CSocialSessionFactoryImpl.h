#pragma once
// The game's social sessions: the account system's own session, or a Facebook session on the
// host's stand-in with the application's id and secret.

#include "core/strings/CString.h"
#include "vedozorari/connection/IVornConnector.h"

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

    Social::ISession* Create(Vedozorari::SignInNetwork network) override;
    Vedozorari::SignInNetwork GetSignInNetwork(const char* url) override;

private:
    CString appId;
    CString appSecret;
    CString profilePath;
    Vedozorari::ITimeProvider& time;
};
