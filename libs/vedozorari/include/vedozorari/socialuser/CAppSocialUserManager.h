#pragma once
// Keeps the signed-in player's social profile and the friends who play, as the backend
// reports them, and caches both per user so that they are there at once on the next start.

#include "vedozorari-clientapi/socialuser/AppSocialUserApi.h"
#include "vedozorari/socialuser/IAppSocialUserManager.h"

namespace Vedozorari
{
class ICoreUserIdProvider;
class IPersistenceManager;
struct SApiInitData;
struct SRpcData;

class CAppSocialUserManager : public IAppSocialUserManager,
                              private IAppSocialUserApiGetCurrentUserResponseListener,
                              private IAppSocialUserApiGetAppFriendsResponseListener
{
public:
    static const char* const mCurrentUserFileName;
    static const char* const mFriendsFileName;

    CAppSocialUserManager(const SRpcData& rpcData, const SApiInitData& init, const IPersistenceManager& persistence,
                          ICoreUserIdProvider& users, ISocialUserManagerListener& listener);
    CAppSocialUserManager(const CAppSocialUserManager&) = delete;
    CAppSocialUserManager& operator=(const CAppSocialUserManager&) = delete;

    const CAppSocialUser* GetFriendById(long long userId) const override;
    const CAppSocialUser* GetFriendByExternalId(const char* externalId) const override;
    const CAppSocialUser* GetCurrentUser() const override { return &currentUser; }
    const CAppSocialUserMap& GetFriends() const override { return friends; }
    // While an earlier refresh is answered this does nothing. A call that fails keeps what was
    // known before it.
    void Refresh() override;

private:
    void onGetCurrentUserSuccess(int requestId, const AppSocialUserDto& result) override;
    void onGetCurrentUserFailed(int requestId, const SRpcError& error) override;
    void onGetAppFriendsSuccess(int requestId, const CVector<AppSocialUserDto>& result) override;
    void onGetAppFriendsFailed(int requestId, const SRpcError& error) override;

    void Load();
    void SaveFriends() const;
    void SaveCurrentUser() const;
    void CallDone();

    const SRpcData& rpcData;
    const IPersistenceManager& persistence;
    ICoreUserIdProvider& users;
    AppSocialUserApi api;
    CAppSocialUser currentUser;
    CAppSocialUserMap friends;
    // What was known when the refresh started, put back when its call fails.
    CAppSocialUser previousUser;
    CAppSocialUserMap previousFriends;
    ISocialUserManagerListener& listener;
    int callsInFlight = 0;
    bool failed = false;
};
} // namespace Vedozorari
