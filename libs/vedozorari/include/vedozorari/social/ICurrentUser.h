#pragma once
// The player signed in to the social network, asked for and answered in the frame update.

#include "vedozorari/social/IFriends.h"

namespace Social
{
class ICurrentUserListener
{
public:
    virtual ~ICurrentUserListener() {}
    virtual void OnCurrentUserReceived(const IFriendsListener::SFriendData& user) = 0;
    virtual void OnCurrentUserFailed(const char* error) = 0;
};

class ICurrentUser
{
public:
    virtual ~ICurrentUser() {}
    virtual void RequestCurrentUser() = 0;
    // A listener already present is not added twice.
    virtual void AddCurrentUserListener(ICurrentUserListener* listener) = 0;
    virtual void RemoveCurrentUserListener(ICurrentUserListener* listener) = 0;
};
} // namespace Social
