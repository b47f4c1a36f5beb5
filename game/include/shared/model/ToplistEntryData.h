#pragma once
// The six values of one toplist row. The shell hands them to the map and the board in their own
// row classes, and each screen keeps them in its toplist entries.

#include "core/strings/CString.h"

class ToplistEntryData
{
public:
    ToplistEntryData(long long userId, const CString& name, unsigned int value, const CString& pictureUrl,
                     bool isCurrentUser, bool canSendLife)
        : userId(userId)
        , name(name)
        , value(value)
        , pictureUrl(pictureUrl)
        , isCurrentUser(isCurrentUser)
        , canSendLife(canSendLife)
    {
    }

    long long userId;
    CString name;
    unsigned int value;
    CString pictureUrl;
    bool isCurrentUser;
    bool canSendLife;
};
