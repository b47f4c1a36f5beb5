#pragma once
// Providers with values the test sets: sign-in source, install id, core user id and clock.

#include "vedozorari/connection/SignIn.h"
#include "vedozorari/install/ITimeProvider.h"

class FixedProviders : public Vedozorari::ISignInSourceProvider,
                       public Vedozorari::IInstallIdProvider,
                       public Vedozorari::ICoreUserIdProvider,
                       public Vedozorari::ITimeProvider
{
public:
    Vedozorari::SignInSource GetSignInSource() override { return 22; }
    const char* GetInstallId() override { return "IDFV0123"; }
    long long GetCoreUserId() override { return coreUserId; }
    long long GetSecsSince1970() override { return now; }

    long long coreUserId = 0;
    long long now = 1700000000;
};
