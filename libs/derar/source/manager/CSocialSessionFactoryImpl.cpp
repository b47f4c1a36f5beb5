#include "derar/manager/CSocialSessionFactoryImpl.h"

#include "core/containers/CVector.h"
#include "vedozorari/facebook/CFacebookSession.h"
#include "vedozorari/facebook/CFacebookStandIn.h"
#include "vedozorari/facebook/CRequestBridge.h"
#include "vedozorari/social/CVorndomSession.h"

#include <cstdio>
#include <cstring>
#include <string>

const char* const CSocialSessionFactoryImpl::mFacebookProfileFileName = "facebook-profile.json";

CSocialSessionFactoryImpl::CSocialSessionFactoryImpl(const char* appId, const char* appSecret,
                                                     const char* profileFolder, Vedozorari::ITimeProvider& time)
    : appId(appId != nullptr ? appId : ""), appSecret(appSecret != nullptr ? appSecret : ""), time(time)
{
    // The file name follows the folder directly, so the folder must end in a separator. A null
    // folder leaves the bare file name.
    profilePath =
        CString((std::string(profileFolder != nullptr ? profileFolder : "") + mFacebookProfileFileName).c_str());
}

CSocialSessionFactoryImpl::CSocialSessionFactoryImpl(const char* appId, const char* appSecret,
                                                     const char* profileFolder, Vedozorari::ITimeProvider& time,
                                                     Http::IHttpAsyncSender& transport, const char* host, int port,
                                                     bool https)
    : CSocialSessionFactoryImpl(appId, appSecret, profileFolder, time)
{
    bridge = std::make_unique<Fb::CRequestBridge>(transport, host, port, https);
}

// Defined here, where CRequestBridge is a complete type, as deleting the bridge requires.
CSocialSessionFactoryImpl::~CSocialSessionFactoryImpl() = default;

// The new session is not kept here, so it is the caller's to manage. A network other than the two
// handled gives null.
Social::ISession* CSocialSessionFactoryImpl::Create(Vedozorari::SignInNetwork network)
{
    if (network == Vedozorari::SIGN_IN_NETWORK_VORNDOM)
        return new Vorndom::CSession();
    if (network == Vedozorari::SIGN_IN_NETWORK_FACEBOOK)
    {
        CVector<const char*> permissions;
        permissions.PushBack("email");
        permissions.PushBack("basic_info");
        return new Facebook::CSession(new Fb::CFacebookStandIn(profilePath.Get(), time, bridge.get()), permissions,
                                      appId.Get());
    }
    return nullptr;
}

Vedozorari::SignInNetwork CSocialSessionFactoryImpl::GetSignInNetwork(const char* url)
{
    if (url == nullptr)
        return Vedozorari::SIGN_IN_NETWORK_NONE;
    char scheme[128];
    std::snprintf(scheme, sizeof(scheme), "fb%s", appId.Get() != nullptr ? appId.Get() : "");
    return std::strstr(url, scheme) != nullptr ? Vedozorari::SIGN_IN_NETWORK_FACEBOOK
                                               : Vedozorari::SIGN_IN_NETWORK_NONE;
}
