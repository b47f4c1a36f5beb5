/*
 * Reports a sent message to the backend, naming the recipients by their external network ids.
 * Recipients the social user manager does not know are left out, so the reported list can be
 * shorter than the one passed in, and the report goes out even when it is empty.
 */
#include "vedozorari/message/CFacebookMessageTracker.h"

#include "vedozorari/install/ITimeProvider.h"
#include "vedozorari/socialuser/IAppSocialUserManager.h"

namespace Vedozorari
{
CFacebookMessageTracker::CFacebookMessageTracker(const SApiInitData& init, const SRpcData& rpcData, ITimeProvider& time,
                                                 IAppSocialUserManager& users)
    : rpcData(rpcData), time(time), users(users), api(init)
{
}

void CFacebookMessageTracker::TrackMessageSent(const CVector<long long>& recipients, const char* trackingType,
                                               SignInSource source, long long coreUserId)
{
    CVector<CString> externalIds;
    for (long long recipient : recipients)
    {
        const CAppSocialUser* user = users.GetFriendById(recipient);
        if (user != nullptr)
            externalIds.PushBack(user->externalUserId);
    }
    api.trackNotificationSent2(rpcData, source, coreUserId, time.GetSecsSince1970(), externalIds, trackingType);
}
} // namespace Vedozorari
