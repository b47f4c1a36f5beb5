/*
 * Remembers, per user id, the time stamp last recorded for sending a life, and converts the list
 * to and from a JSON array. Lookups and updates both scan the entries in order and compare ids as
 * text. An update ends by dispatching a save event that refers to this object.
 */
#include "shell/model/settings/LifeStorage.h"

#include "json/CJsonNode.h"
#include "shell/event/SerialisableEvent.h"
#include "vedozorari-common/rpc/RpcJson.h"

#include <cstring>

const char* const LifeStorage::mIdentifier = "LifeStorage";

LifeStorage::LifeStorage(Robotlegs::ServiceLocator& locator) : Robotlegs::Actor(locator) { entries.Reserve(50); }

void LifeStorage::FromJsonObject(const Json::CJsonNode* node)
{
    const Json::CJsonNode* state = Vedozorari::RpcJson::Member(node, "localState");
    // Without an array the entries stay as they were.
    if (state == nullptr || state->GetType() != Json::CJsonNode::JSON_ARRAY)
        return;
    for (const Json::CJsonNode* element : *state->GetArray())
    {
        UserIdLastSendGiveLifeTimeStampMapping entry;
        Vedozorari::RpcJson::ReadText(element, "userId", entry.userId);
        entry.timeStamp = Vedozorari::RpcJson::ReadInt64(element, "timeStamp");
        // Loaded entries are added behind those already held; nothing is cleared first.
        entries.PushBack(entry);
    }
}

void LifeStorage::AddToJsonNode(Json::CJsonNode& node) const
{
    Json::CJsonNode* state = node.AddObjectValue("localState", Json::CJsonNode::JSON_ARRAY);
    for (const UserIdLastSendGiveLifeTimeStampMapping& entry : entries)
    {
        Json::CJsonNode* object = state->AddArrayValue(Json::CJsonNode::JSON_OBJECT);
        object->AddObjectValue("userId", Vedozorari::RpcJson::Text(entry.userId));
        object->AddObjectValue("timeStamp", entry.timeStamp);
    }
}

// Returns the time stamp of the first matching entry, or -1 when the user has none.
long long LifeStorage::GetLastSendGiveLifeTimeStampForUserId(const char* userId) const
{
    const char* wanted = Vedozorari::RpcJson::Text(userId);
    for (const UserIdLastSendGiveLifeTimeStampMapping& entry : entries)
    {
        if (std::strcmp(Vedozorari::RpcJson::Text(entry.userId), wanted) == 0)
            return entry.timeStamp;
    }
    return -1;
}

void LifeStorage::SetLastSendGiveLifeTimeStampForUserId(const char* userId, long long timeStamp)
{
    const char* wanted = Vedozorari::RpcJson::Text(userId);
    bool found = false;
    for (UserIdLastSendGiveLifeTimeStampMapping& entry : entries)
    {
        // The found flag limits the update to the first match, which is the entry the getter
        // returns.
        if (!found && std::strcmp(Vedozorari::RpcJson::Text(entry.userId), wanted) == 0)
        {
            entry.timeStamp = timeStamp;
            found = true;
        }
    }
    // An unknown user gets a new entry at the end, so a first call for an id grows the list by one
    // and later calls reuse it.
    if (!found)
    {
        UserIdLastSendGiveLifeTimeStampMapping entry;
        entry.userId.Set(wanted);
        entry.timeStamp = timeStamp;
        entries.PushBack(entry);
    }
    // Comes last so that the event refers to the updated list.
    Dispatch(SerialisableEvent(SerialisableEvent::SAVE, *this));
}
