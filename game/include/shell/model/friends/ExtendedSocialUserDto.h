#pragma once
// A friend as the friend selector lists it: the backend's user id, the social network's id and
// whether the friend plays the game too.

#include "core/strings/CString.h"

class ExtendedSocialUserDto
{
public:
    ExtendedSocialUserDto(long long userId, const char* externalUserId, bool hasApplicationInstalled = false)
        : userId(userId), externalUserId(externalUserId), hasApplicationInstalled(hasApplicationInstalled)
    {
    }
    long long GetUserId() const { return userId; }
    const char* GetExternalUserId() const { return externalUserId.Get() != nullptr ? externalUserId.Get() : ""; }
    bool HasApplicationInstalled() const { return hasApplicationInstalled; }

private:
    long long userId;
    CString externalUserId;
    bool hasApplicationInstalled;
};
