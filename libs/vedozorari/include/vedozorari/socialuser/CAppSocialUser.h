#pragma once
// One player as the social-user manager keeps him: the backend's core user id with the
// social network's id, names, picture and country.

#include "core/strings/CString.h"

namespace Vedozorari
{
class CAppSocialUser
{
public:
    long long userId = 0;
    CString externalUserId;
    CString name;
    CString firstName;
    CString pictureUrl;
    CString country;
    long long lastSignInTime = 0;
};
} // namespace Vedozorari
