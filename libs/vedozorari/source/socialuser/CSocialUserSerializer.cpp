/*
 * Turns social users into JSON text and back, singly or as an array. Writing and reading share one
 * table of text member names, so both directions agree on the format. Reading is strict about
 * which members exist: a user object that lacks one is rejected whole, and in an array it is
 * skipped while the others are kept.
 */
#include "vedozorari/socialuser/CSocialUserSerializer.h"

#include "core/base/CLog.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"

#include <cstring>
#include <string>

namespace Vedozorari
{
namespace
{
// Index i here names the field that TextField returns for i. A new text member must go into both
// lists at the same position, and the loops that count to 5 must grow with them.
const char* const TEXT_MEMBERS[] = {"externalUserId", "name", "firstName", "pictureUrl", "country"};

CString* TextField(CAppSocialUser& user, int index)
{
    CString* fields[] = {&user.externalUserId, &user.name, &user.firstName, &user.pictureUrl, &user.country};
    return fields[index];
}

// Returns null for null text, a failed read or an invalid parse. The parser belongs to the caller
// so that it is still alive while the returned root is walked.
const Json::CJsonNode* ParseRoot(Json::CJsonParser& parser, const char* text)
{
    if (text == nullptr)
        return nullptr;
    const int length = static_cast<int>(std::strlen(text));
    if (!Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text), length) || !parser.IsValid())
        return nullptr;
    return parser.GetRoot();
}

void Encode(const Json::CJsonNode& node, CString& out)
{
    const std::string text = Json::CJsonEncoder::Encode(node);
    out.Set(text.c_str());
}
} // namespace

void CSocialUserSerializer::AddAppSocialUserToJsonNode(const CAppSocialUser& user, Json::CJsonNode& object)
{
    // Written for readers of the data; PopulateAppSocialUserFromJsonNode does not look at it.
    object.AddObjectValue("version", 1);
    object.AddObjectValue("userId", user.userId);
    // TextField needs a non-const user because reading also writes through it. Here the fields are
    // only read.
    CAppSocialUser& fields = const_cast<CAppSocialUser&>(user);
    for (int i = 0; i < 5; ++i)
    {
        const char* text = TextField(fields, i)->Get();
        // Null is written as an empty string, because the reader refuses an object whose text
        // member is not a string. A null name therefore comes back as "".
        object.AddObjectValue(TEXT_MEMBERS[i], text != nullptr ? text : "");
    }
    object.AddObjectValue("lastSignInTime", user.lastSignInTime);
}

bool CSocialUserSerializer::PopulateAppSocialUserFromJsonNode(const Json::CJsonNode* node, CAppSocialUser& user)
{
    if (node == nullptr || node->GetType() != Json::CJsonNode::JSON_OBJECT)
        return false;
    const Json::CJsonNode* userId = node->GetObjectValue("userId");
    const Json::CJsonNode* lastSignIn = node->GetObjectValue("lastSignInTime");
    if (userId == nullptr || lastSignIn == nullptr)
        return false;
    // All five texts are checked before the first write, so a refused object leaves the user
    // unchanged.
    const Json::CJsonNode* texts[5];
    for (int i = 0; i < 5; ++i)
    {
        texts[i] = node->GetObjectValue(TEXT_MEMBERS[i]);
        if (texts[i] == nullptr || texts[i]->GetType() != Json::CJsonNode::JSON_STRING)
            return false;
    }
    // The two numbers are treated more mildly than the texts: they must be present, but one of
    // another type, such as "12" in quotes, becomes 0.
    user.userId = userId->GetType() == Json::CJsonNode::JSON_INTEGER ? userId->GetInteger() : 0;
    user.lastSignInTime = lastSignIn->GetType() == Json::CJsonNode::JSON_INTEGER ? lastSignIn->GetInteger() : 0;
    for (int i = 0; i < 5; ++i)
        TextField(user, i)->Set(texts[i]->GetString());
    return true;
}

void CSocialUserSerializer::SerializeUser(const CAppSocialUser& user, CString& out)
{
    Json::CJsonNode object(Json::CJsonNode::JSON_OBJECT);
    AddAppSocialUserToJsonNode(user, object);
    Encode(object, out);
}

void CSocialUserSerializer::SerializeUsers(const CVector<CAppSocialUser*>& users, CString& out)
{
    Json::CJsonNode array(Json::CJsonNode::JSON_ARRAY);
    for (const CAppSocialUser* user : users)
        AddAppSocialUserToJsonNode(*user, *array.AddArrayValue(Json::CJsonNode::JSON_OBJECT));
    Encode(array, out);
}

bool CSocialUserSerializer::DeserializeUser(const char* text, CAppSocialUser& user)
{
    Json::CJsonParser parser;
    if (PopulateAppSocialUserFromJsonNode(ParseRoot(parser, text), user))
        return true;
    CLog::Error("Social users: the cached user is not a complete user object; ignored");
    return false;
}

// Appends to users without clearing it. False means the text was not an array; true can still come
// with fewer users than elements, as incomplete ones are dropped silently.
bool CSocialUserSerializer::DeserializeUsers(const char* text, CVector<CAppSocialUser>& users)
{
    Json::CJsonParser parser;
    const Json::CJsonNode* root = ParseRoot(parser, text);
    if (root == nullptr || root->GetType() != Json::CJsonNode::JSON_ARRAY)
    {
        CLog::Error("Social users: the cached friends are not an array; ignored");
        return false;
    }
    for (const Json::CJsonNode* element : *root->GetArray())
    {
        CAppSocialUser user;
        if (PopulateAppSocialUserFromJsonNode(element, user))
            users.PushBack(user);
    }
    return true;
}
} // namespace Vedozorari
