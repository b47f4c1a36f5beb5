/*
 * Fetches the user's friends with one FQL query through the Facebook session, reads the JSON
 * answer into records and gives them to the registered listeners. One request runs at a time:
 * RequestFriends sets the in-flight flag, and only an answer with the matching id clears it. An
 * accepted answer ends in a list of friends or in a failure text, never both.
 */
#include "vedozorari/facebook/CFacebookFriends.h"

#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozorari/social/ListenerList.h"

#include <cstring>

namespace Facebook
{
namespace
{
// A missing value and one of another type both give null, so callers need a single test.
const char* Text(const Json::CJsonNode& object, const char* name)
{
    const Json::CJsonNode* node = object.GetObjectValue(name);
    return node != nullptr && node->GetType() == Json::CJsonNode::JSON_STRING ? node->GetString() : nullptr;
}
} // namespace

const char* const CFriends::QUERY =
    "SELECT uid,name,pic_square,is_app_user FROM user WHERE uid IN(SELECT uid2 FROM friend WHERE uid1=me())";
const char* const CFriends::PARSE_ERROR = "Failed to parse JSON data";

CFriends::CFriends(Fb::IFacebookSession& adapter) : adapter(adapter), inFlight(false), requestId(0) {}

void CFriends::RequestFriends()
{
    // A second call is dropped while a request runs; the pending answer goes to all listeners
    // registered when it arrives.
    if (inFlight)
        return;
    Fb::CParameters parameters;
    parameters.PushBack(CPair<const char*, const char*>{"q", QUERY});
    inFlight = true;
    requestId = adapter.RequestWithGraphPath(Fb::IFacebookSession::METHOD_GET, "fql", parameters, this);
}

void CFriends::AddFriendsListener(Social::IFriendsListener* listener) { Social::AddListenerOnce(listeners, listener); }

void CFriends::RemoveFriendsListener(Social::IFriendsListener* listener)
{
    Social::RemoveListener(listeners, listener);
}

// False means the body as a whole is unusable: null, empty, invalid JSON or without a "data"
// array. An empty array is a success with no friends. Records are appended, so the caller passes
// in an empty vector.
bool CFriends::ReadFriends(const char* body, CVector<Social::IFriendsListener::SFriendData>& friends)
{
    if (body == nullptr || body[0] == '\0')
        return false;
    Json::CJsonParser parser;
    Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(body), static_cast<int>(std::strlen(body)));
    const Json::CJsonNode* root = parser.IsValid() ? parser.GetRoot() : nullptr;
    const Json::CJsonNode* data =
        root != nullptr && root->GetType() == Json::CJsonNode::JSON_OBJECT ? root->GetObjectValue("data") : nullptr;
    if (data == nullptr || data->GetType() != Json::CJsonNode::JSON_ARRAY)
        return false;
    for (int i = 0; i < data->GetArray()->GetSize(); ++i)
    {
        const Json::CJsonNode& entry = *(*data->GetArray())[i];
        if (entry.GetType() != Json::CJsonNode::JSON_OBJECT)
            continue;
        const char* uid = Text(entry, "uid");
        const char* name = Text(entry, "name");
        const char* picture = Text(entry, "pic_square");
        // An incomplete entry is skipped without failing the rest: three entries, one lacking its
        // picture, give two records. A uid sent as a JSON number also counts as missing.
        if (uid == nullptr || name == nullptr || picture == nullptr)
            continue;
        const Json::CJsonNode* appUser = entry.GetObjectValue("is_app_user");
        Social::IFriendsListener::SFriendData record;
        record.userId = CString(uid);
        record.name = CString(name);
        record.pictureUrl = CString(picture);
        // Unlike the strings above, this flag is optional: absent or not a boolean, it reads as
        // false and the friend stays.
        record.appUser = appUser != nullptr && appUser->GetType() == Json::CJsonNode::JSON_BOOL && appUser->GetBool();
        friends.PushBack(record);
    }
    return true;
}

void CFriends::OnGraphComplete(unsigned id, const char* body)
{
    if (!inFlight || id != requestId)
        return;
    // Cleared before any listener is told, so a listener can start the next request from its
    // callback.
    inFlight = false;
    CVector<Social::IFriendsListener::SFriendData> friends;
    if (!ReadFriends(body, friends))
    {
        TellFailed(PARSE_ERROR);
        return;
    }
    // Copied: a listener may remove itself.
    const CVector<Social::IFriendsListener*> current = listeners;
    for (Social::IFriendsListener* listener : current)
        listener->OnFriendsReceived(friends);
}

void CFriends::OnGraphError(unsigned id, const char* error)
{
    if (!inFlight || id != requestId)
        return;
    inFlight = false;
    TellFailed(error != nullptr ? error : "");
}

void CFriends::TellFailed(const char* error)
{
    const CVector<Social::IFriendsListener*> current = listeners;
    for (Social::IFriendsListener* listener : current)
        listener->OnFriendsFailed(error);
}
} // namespace Facebook
