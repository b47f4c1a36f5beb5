#pragma once
// The sign-in networks and the sign-in sources the backend tells apart, and the providers
// of what most backend calls send.

#include "core/platform/EPlatform.h"
#include "core/strings/CString.h"

class IDevice;

namespace Vedozorari
{
typedef int SignInNetwork;
typedef int SignInSource;

const SignInNetwork SIGN_IN_NETWORK_FACEBOOK = 0;
const SignInNetwork SIGN_IN_NETWORK_VORNDOM = 3;
// A URL that belongs to no network; the network of a failed call.
const SignInNetwork SIGN_IN_NETWORK_NONE = 7;

const SignInSource SIGN_IN_SOURCE_UNKNOWN = 6;

class ISignInSourceProvider
{
public:
    virtual ~ISignInSourceProvider() {}
    virtual SignInSource GetSignInSource() = 0;
};

class ICoreUserIdProvider
{
public:
    virtual ~ICoreUserIdProvider() {}
    virtual long long GetCoreUserId() = 0;
};

class IInstallIdProvider
{
public:
    virtual ~IInstallIdProvider() {}
    // Never null.
    virtual const char* GetInstallId() = 0;
};

// What the sign-in and the start reports tell of the device.
struct SVornAppDeviceData
{
    int screenWidth = 0;
    int screenHeight = 0;
    EPlatform platform = PLATFORM_LINUX;
    IDevice* device = nullptr;
    CString version;
    CString countryCode;
    CString language;
    // The language, an underscore and the country code.
    CString locale;
};
} // namespace Vedozorari
