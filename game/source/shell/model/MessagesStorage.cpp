/*
 * Holds the message list and an id for saving, and turns them to and from JSON. StoreMessages
 * replaces both and dispatches a save event carrying this object. Reading is lenient: a member
 * that is missing or of the wrong type becomes 0 or an empty text. The keys in FromJsonObject and
 * AddToJsonNode must stay the same, or saved values would be lost on loading.
 */
#include "shell/model/MessagesStorage.h"

#include "json/CJsonNode.h"
#include "shell/event/SerialisableEvent.h"

const CString MessagesStorage::mIdentifier("MessagesStorage");

namespace
{
long long ReadInteger(const Json::CJsonNode& object, const char* key)
{
    const Json::CJsonNode* value = object.GetObjectValue(key);
    return value != nullptr && value->GetType() == Json::CJsonNode::JSON_INTEGER ? value->GetInteger() : 0;
}

CString ReadText(const Json::CJsonNode& object, const char* key)
{
    const Json::CJsonNode* value = object.GetObjectValue(key);
    return value != nullptr && value->GetType() == Json::CJsonNode::JSON_STRING ? CString(value->GetString())
                                                                                : CString("");
}
// Turns a null text into an empty one, so that each text member is written as a string.
const char* Text(const CString& text) { return text.Get() != nullptr ? text.Get() : ""; }
} // namespace

MessagesStorage::MessagesStorage(Robotlegs::ServiceLocator& locator) : Robotlegs::Actor(locator), lastId(0) {}

void MessagesStorage::FromJsonObject(const Json::CJsonNode* node)
{
    // Anything but an object leaves the id and the messages untouched.
    if (node == nullptr || node->GetType() != Json::CJsonNode::JSON_OBJECT)
        return;
    lastId = ReadInteger(*node, "lastId");
    const Json::CJsonNode* list = node->GetObjectValue("messages");
    // The id has been taken over by now, so it survives a missing or malformed list.
    if (list == nullptr || list->GetType() != Json::CJsonNode::JSON_ARRAY)
        return;
    for (const Json::CJsonNode* entry : *list->GetArray())
    {
        // A message that is no object still becomes one, with every member empty.
        static const Json::CJsonNode empty(Json::CJsonNode::JSON_OBJECT);
        const Json::CJsonNode& object =
            entry != nullptr && entry->GetType() == Json::CJsonNode::JSON_OBJECT ? *entry : empty;
        // Entries are added to the messages already held, which are not cleared first.
        messages.PushBack(SP<Message>(new Message(
            ReadInteger(object, "id"), ReadText(object, "type"), ReadText(object, "name"), ReadText(object, "data"),
            ReadText(object, "profilePictureUrl"), ReadInteger(object, "fromUserId"))));
    }
}

void MessagesStorage::AddToJsonNode(Json::CJsonNode& node) const
{
    node.AddObjectValue("lastId", lastId);
    // Written even when there are no messages, as an empty array.
    Json::CJsonNode* list = node.AddObjectValue("messages", Json::CJsonNode::JSON_ARRAY);
    for (const SP<Message>& message : messages)
    {
        // The messages must not be null, as each is dereferenced here.
        Json::CJsonNode* entry = list->AddArrayValue(Json::CJsonNode::JSON_OBJECT);
        entry->AddObjectValue("id", message->GetId());
        entry->AddObjectValue("type", Text(message->GetType()));
        entry->AddObjectValue("name", Text(message->GetName()));
        entry->AddObjectValue("data", Text(message->GetData()));
        entry->AddObjectValue("profilePictureUrl", Text(message->GetProfilePictureUrl()));
        entry->AddObjectValue("fromUserId", message->GetFromUserId());
    }
}

void MessagesStorage::StoreMessages(const CVector<SP<Message>>& list, long long id)
{
    // Copies the list but not the messages, which stay shared with the caller through their
    // pointers.
    messages = list;
    // MessagesModel passes the id it will give out next, so this is not the id of the newest
    // message.
    lastId = id;
    // Comes last, so that whoever handles the event finds both fields up to date.
    Dispatch(SerialisableEvent(SerialisableEvent::SAVE, *this));
}
