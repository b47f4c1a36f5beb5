/*
 * Reads the collection descriptions from a JSON file into the collection descriptions model.
 * Execute loads the file and hands its bytes to ReadText, which parses them and appends one
 * description per object in the "collections" array. An unreadable file or invalid JSON is logged
 * and leaves the model as it was.
 */
#include "shell/controller/LoadCollectionDescriptionsCommand.h"

#include "core/base/CLog.h"
#include "core/io/CFileData.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/CollectionDescriptionsModel.h"
#include "shell/util/JsonMembers.h"

const char* const LoadCollectionDescriptionsCommand::FILE_NAME = "res/collections.json";

namespace
{
// Returns the array stored under the key, or null when the key is missing or holds another type,
// so callers need a single check for both cases.
const CVector<Json::CJsonNode*>* List(const Json::CJsonNode& entry, const char* key)
{
    const Json::CJsonNode* value = entry.GetObjectValue(key);
    return value != nullptr && value->GetType() == Json::CJsonNode::JSON_ARRAY ? value->GetArray() : nullptr;
}
} // namespace

LoadCollectionDescriptionsCommand::LoadCollectionDescriptionsCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), descriptions(locator.Resolve<CollectionDescriptionsModel>())
{
}

void LoadCollectionDescriptionsCommand::Execute()
{
    if (descriptions == nullptr)
        return;
    CFileData file(FILE_NAME, false);
    if (!file.IsLoaded())
    {
        CLog::Error("LoadCollectionDescriptionsCommand: %s cannot be read", FILE_NAME);
        return;
    }
    ReadText(reinterpret_cast<const char*>(file.GetData()), static_cast<int>(file.GetSize()), FILE_NAME, *descriptions);
}

// Returns false only when the text cannot be parsed; valid JSON without a "collections" array
// returns true and adds nothing. The name is used only in the log message.
bool LoadCollectionDescriptionsCommand::ReadText(const char* text, int length, const char* name,
                                                 CollectionDescriptionsModel& model)
{
    Json::CJsonParser parser;
    if (text == nullptr || length <= 0 ||
        !Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text), length) || !parser.IsValid() ||
        parser.GetRoot() == nullptr)
    {
        CLog::Error("LoadCollectionDescriptionsCommand: %s is not valid JSON", name);
        return false;
    }
    const CVector<Json::CJsonNode*>* collections = List(*parser.GetRoot(), "collections");
    if (collections == nullptr)
        return true;
    for (const Json::CJsonNode* entry : *collections)
    {
        if (entry == nullptr || entry->GetType() != Json::CJsonNode::JSON_OBJECT)
            continue;
        CVector<unsigned int> required;
        if (const CVector<Json::CJsonNode*>* ids = List(*entry, "requiredCollectibles"))
        {
            // An element that is not an integer becomes 0 instead of being dropped, so the list
            // keeps its length: [3, "x", 5] gives 3, 0, 5.
            for (const Json::CJsonNode* id : *ids)
                required.PushBack(id != nullptr && id->GetType() == Json::CJsonNode::JSON_INTEGER
                                      ? static_cast<unsigned int>(id->GetInteger())
                                      : 0);
        }
        CVector<CollectionDescription::SReward> rewards;
        if (const CVector<Json::CJsonNode*>* list = List(*entry, "rewards"))
        {
            for (const Json::CJsonNode* reward : *list)
            {
                // Unlike the required ids, a malformed reward is left out, so this list can be
                // shorter than the JSON array.
                if (reward == nullptr || reward->GetType() != Json::CJsonNode::JSON_OBJECT)
                    continue;
                rewards.PushBack({JsonMembers::Number(*reward, "itemTypeId"), JsonMembers::Number(*reward, "amount")});
            }
        }
        // A missing or mistyped list does not reject the collection; it is added with that list
        // empty.
        model.GetDescriptions().PushBack(
            SP<CollectionDescription>(new CollectionDescription(JsonMembers::Number(*entry, "id"), required, rewards)));
    }
    return true;
}
