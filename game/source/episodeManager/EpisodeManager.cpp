/*
 * Reads episode definitions from JSON and hands them over once. InitFromJson appends to the stored
 * list, and GetEpisodeDefinitions returns that list and empties it.
 */
#include "episodeManager/EpisodeManager.h"

#include "genericswitcher/util/JSONParserUtil.h"
#include "json/CJsonNamedNode.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"

#include <cstring>

EpisodeList EpisodeProvider::GetEpisodeDefinitions()
{
    // Copied before the clear; a second call returns an empty list until InitFromJson adds more.
    EpisodeList taken = episodes;
    episodes.Clear();
    return taken;
}

void EpisodeProvider::InitFromJson(const char* text)
{
    const int length = text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
    Json::CJsonParser parser;
    if (length == 0 || !Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text), length) ||
        !parser.IsValid() || parser.GetRoot() == nullptr)
        return;
    const Json::CJsonNode* episodeObject = parser.GetRoot()->GetObjectValue("episode");
    if (episodeObject == nullptr || episodeObject->GetType() != Json::CJsonNode::JSON_OBJECT)
        return;
    // Each member is one episode: {"episode":{"A":[{"x":5}]}} gives episode "A" with the object id
    // ("x", 5).
    for (const Json::CJsonNamedNode* member : *episodeObject->GetObject())
    {
        SP<EpisodeDefinition> episode(new EpisodeDefinition(member->GetName() != nullptr ? member->GetName() : ""));
        const Json::CJsonNode* entries = member->GetValue();
        // An episode whose value is not an array is still added, without object ids.
        if (entries != nullptr && entries->GetType() == Json::CJsonNode::JSON_ARRAY)
        {
            for (const Json::CJsonNode* entry : *entries->GetArray())
            {
                if (entry->GetType() != Json::CJsonNode::JSON_OBJECT || entry->GetObject()->GetSize() == 0)
                    continue;
                // Only the first member of an entry counts, its name and number forming one id;
                // further members are ignored.
                const Json::CJsonNamedNode* first = (*entry->GetObject())[0];
                int id = 0;
                GenericSwitcher::JSONParserUtil::GetNumberAsIntFromObject(
                    first->GetValue(), nullptr, GenericSwitcher::JSONParserUtil::Presence(0), id);
                episode->AddObjectId(ObjectId(first->GetName() != nullptr ? first->GetName() : "", id));
            }
        }
        episodes.PushBack(episode);
    }
}
