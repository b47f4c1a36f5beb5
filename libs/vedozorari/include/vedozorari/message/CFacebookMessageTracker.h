/*
 * Implements the message tracker interface over an event api object it owns. The call data, the
 * clock and the user manager are borrowed. It implements no response listener and the call returns
 * nothing, so the caller does not learn whether a report arrived.
 */
#pragma once
// Reports a request sent through the social network, with the network ids of the friends.

#include "vedozorari-clientapi/facebook/AppFacebookEventTracking.h"
#include "vedozorari/message/ISocialMessageTracker.h"

namespace Vedozorari
{
class IAppSocialUserManager;
class ITimeProvider;

class CFacebookMessageTracker : public ISocialMessageTracker
{
public:
    CFacebookMessageTracker(const SApiInitData& init, const SRpcData& rpcData, ITimeProvider& time,
                            IAppSocialUserManager& users);
    CFacebookMessageTracker(const CFacebookMessageTracker&) = delete;
    CFacebookMessageTracker& operator=(const CFacebookMessageTracker&) = delete;

    void TrackMessageSent(const CVector<long long>& recipients, const char* trackingType, SignInSource source,
                          long long coreUserId) override;

private:
    // Kept by reference, as are the two below, so all three must outlive the tracker.
    const SRpcData& rpcData;
    ITimeProvider& time;
    IAppSocialUserManager& users;
    AppFacebookEventTracking api;
};
} // namespace Vedozorari
