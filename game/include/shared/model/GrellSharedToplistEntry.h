#pragma once
// One row of a level's friends' toplist, shown by the map, the level-information dialog and
// the dialogs at the end of a level.

#include "core/strings/CString.h"

class GrellSharedToplistEntry
{
public:
    GrellSharedToplistEntry(long long userId, const CString& name, unsigned int value, const CString& pictureUrl,
                            bool isCurrentUser, bool canSendLife)
        : userId(userId)
        , name(name)
        , value(value)
        , pictureUrl(pictureUrl)
        , isCurrentUser(isCurrentUser)
        , canSendLife(canSendLife)
    {
    }

    long long GetUserId() const { return userId; }
    const CString& GetName() const { return name; }
    unsigned int GetValue() const { return value; }
    const CString& GetPictureUrl() const { return pictureUrl; }
    bool IsCurrentUser() const { return isCurrentUser; }
    bool CanSendLife() const { return canSendLife; }

private:
    long long userId;
    CString name;
    unsigned int value;
    CString pictureUrl;
    bool isCurrentUser;
    bool canSendLife;
};
