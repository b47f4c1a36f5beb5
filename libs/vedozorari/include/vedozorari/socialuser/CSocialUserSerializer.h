#pragma once
// The JSON form of social users in the cache files "currentuser.dat" and "appfriends.dat".

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "vedozorari/socialuser/CAppSocialUser.h"

namespace Json
{
class CJsonNode;
}

namespace Vedozorari
{
class CSocialUserSerializer
{
public:
    static void SerializeUser(const CAppSocialUser& user, CString& out);
    static void SerializeUsers(const CVector<CAppSocialUser*>& users, CString& out);
    // False (user unchanged) when the text is no user object; logged.
    static bool DeserializeUser(const char* text, CAppSocialUser& user);
    // Appends every complete user of the array; false when the text is no array.
    static bool DeserializeUsers(const char* text, CVector<CAppSocialUser>& users);

    static void AddAppSocialUserToJsonNode(const CAppSocialUser& user, Json::CJsonNode& object);
    // False, the user unchanged, when an id or a text member is missing; an id of another
    // type reads as 0.
    static bool PopulateAppSocialUserFromJsonNode(const Json::CJsonNode* node, CAppSocialUser& user);
};
} // namespace Vedozorari
