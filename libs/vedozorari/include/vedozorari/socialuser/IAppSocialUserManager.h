#pragma once
// What other parts read of the signed-in player and the friends who play.

#include "core/containers/CHashMap.h"
#include "vedozorari/socialuser/CAppSocialUser.h"

namespace Vedozorari
{
typedef CHashMap<long long, CAppSocialUser> CAppSocialUserMap;

class ISocialUserManagerListener
{
public:
    virtual ~ISocialUserManagerListener() {}
    virtual void OnRefreshSuccess(const CAppSocialUser& currentUser) = 0;
    virtual void OnRefreshFailed() = 0;
};

class IAppSocialUserManager
{
public:
    virtual ~IAppSocialUserManager() {}
    // Null when unknown.
    virtual const CAppSocialUser* GetFriendById(long long userId) const = 0;
    // The first friend, in insertion order, with that social-network id; null when none.
    virtual const CAppSocialUser* GetFriendByExternalId(const char* externalId) const = 0;
    // Never null; empty before anything is known.
    virtual const CAppSocialUser* GetCurrentUser() const = 0;
    virtual const CAppSocialUserMap& GetFriends() const = 0;
    virtual void Refresh() = 0;
};
} // namespace Vedozorari
