#pragma once
// A friend as the friend selector lists it: the backend's user id and the social network's id.

#include "core/strings/CString.h"

class ExtendedSocialUserDto
{
public:
    ExtendedSocialUserDto(long long userId, const char* externalUserId) : userId(userId), externalUserId(externalUserId)
    {
    }
    long long GetUserId() const { return userId; }
    const char* GetExternalUserId() const { return externalUserId.Get() != nullptr ? externalUserId.Get() : ""; }

private:
    long long userId;
    CString externalUserId;
};
