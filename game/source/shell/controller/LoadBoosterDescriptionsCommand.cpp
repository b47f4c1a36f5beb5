/*
 * Fills the booster descriptions model from a JSON file. LoadJson reads and parses the file into a
 * parser the caller supplies, the root it returns goes to the constructor, and Execute turns each
 * usable entry of the list into a description. Broken entries are skipped, while a missing list
 * ends the command with an error.
 */
#include "shell/controller/LoadBoosterDescriptionsCommand.h"

#include "core/base/CLog.h"
#include "core/io/CFileData.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/BoosterDescriptionsModel.h"
#include "shell/util/JsonMembers.h"

const char* const LoadBoosterDescriptionsCommand::FILE_NAME = "res/boosters.json";

LoadBoosterDescriptionsCommand::LoadBoosterDescriptionsCommand(Robotlegs::ServiceLocator& locator,
                                                               const Json::CJsonNode& root)
    : Robotlegs::Command(locator), root(root), descriptions(locator.Resolve<BoosterDescriptionsModel>())
{
}

// Returns null after logging when the file cannot be read or parsed. The root comes from the
// caller's parser, so that parser must stay alive while the node is in use.
const Json::CJsonNode* LoadBoosterDescriptionsCommand::LoadJson(Json::CJsonParser& parser)
{
    CFileData file(FILE_NAME, false);
    if (!file.IsLoaded())
    {
        CLog::Error("LoadBoosterDescriptionsCommand: %s cannot be read", FILE_NAME);
        return nullptr;
    }
    // A successful read is not enough: the parser must also report itself valid and have a root,
    // since callers get that root as a usable node.
    if (!Json::CJsonReader::Read(parser, file.GetData(), static_cast<int>(file.GetSize())) || !parser.IsValid() ||
        parser.GetRoot() == nullptr)
    {
        CLog::Error("LoadBoosterDescriptionsCommand: %s is not valid JSON", FILE_NAME);
        return nullptr;
    }
    return parser.GetRoot();
}

void LoadBoosterDescriptionsCommand::Execute()
{
    if (descriptions == nullptr)
        return;
    const Json::CJsonNode* list = root.GetObjectValue("boosters");
    // The type is checked before GetArray is used, so an object or a string under this name is
    // refused as well.
    if (list == nullptr || list->GetType() != Json::CJsonNode::JSON_ARRAY)
    {
        CLog::Error("LoadBoosterDescriptionsCommand: %s has no \"boosters\" list", FILE_NAME);
        return;
    }
    for (const Json::CJsonNode* entry : *list->GetArray())
    {
        // One entry of the wrong type is passed over without a log entry, and the rest of the list
        // still loads.
        if (entry == nullptr || entry->GetType() != Json::CJsonNode::JSON_OBJECT)
            continue;
        const Json::CJsonNode* name = entry->GetObjectValue("name");
        // A missing or non-string name becomes an empty string, so the booster is still added with
        // its numbers.
        SP<BoosterDescription> description(new BoosterDescription(
            JsonMembers::Number(*entry, "id"),
            name != nullptr && name->GetType() == Json::CJsonNode::JSON_STRING ? name->GetString() : "",
            JsonMembers::Number(*entry, "itemTypeId"), JsonMembers::Number(*entry, "hardCurrencyProductPackageId"),
            JsonMembers::Number(*entry, "softCurrencyProductPackageId")));
        const Json::CJsonNode* effects = entry->GetObjectValue("effectClassNames");
        // The effects are optional: without an array the description simply has none, and elements
        // that are not strings are left out.
        if (effects != nullptr && effects->GetType() == Json::CJsonNode::JSON_ARRAY)
        {
            for (const Json::CJsonNode* effect : *effects->GetArray())
            {
                if (effect != nullptr && effect->GetType() == Json::CJsonNode::JSON_STRING)
                    description->AddEffectClassName(effect->GetString());
            }
        }
        // Added only once its effects are complete, so the model does not receive a half-filled
        // description.
        descriptions->AddDescription(description);
    }
}
