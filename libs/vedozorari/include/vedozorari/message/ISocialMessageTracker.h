#pragma once
// Reports a message to friends that was sent.

#include "core/containers/CVector.h"
#include "vedozorari/connection/SignIn.h"

namespace Vedozorari
{
class ISocialMessageTracker
{
public:
    virtual ~ISocialMessageTracker() {}
    virtual void TrackMessageSent(const CVector<long long>& recipients, const char* trackingType, SignInSource source,
                                  long long coreUserId) = 0;
};

// For the account system, which tracks its messages itself.
class CVoidMessageTracker : public ISocialMessageTracker
{
public:
    void TrackMessageSent(const CVector<long long>&, const char*, SignInSource, long long) override {}
};
} // namespace Vedozorari
