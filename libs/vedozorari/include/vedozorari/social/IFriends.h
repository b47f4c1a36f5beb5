#pragma once
// The signed-in player's friends on the social network, asked for and answered in the frame
// update.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"

namespace Social
{
class IFriendsListener
{
public:
    // One user of the network: a friend, or the signed-in player.
    struct SFriendData
    {
        CString userId;
        CString name;
        CString pictureUrl;
        // Unused by both networks; always false.
        bool flag = false;
        // Whether the user plays the game too.
        bool appUser = true;
    };

    virtual ~IFriendsListener() {}
    virtual void OnFriendsReceived(const CVector<SFriendData>& friends) = 0;
    virtual void OnFriendsFailed(const char* error) = 0;
};

class IFriends
{
public:
    virtual ~IFriends() {}
    virtual void RequestFriends() = 0;
    // A listener already present is not added twice.
    virtual void AddFriendsListener(IFriendsListener* listener) = 0;
    virtual void RemoveFriendsListener(IFriendsListener* listener) = 0;
};
} // namespace Social
