#pragma once
// One row of a level's toplist as the shell converts it for the board.

#include "core/strings/CString.h"

class GrellSwitcherToplistEntryDTO
{
public:
    GrellSwitcherToplistEntryDTO(long long userId, const CString& name, unsigned int value, const CString& pictureUrl,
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
