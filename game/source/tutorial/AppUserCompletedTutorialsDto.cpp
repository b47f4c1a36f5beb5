/*
 * Converts the list of completed tutorial ids to and from a JSON object with one array,
 * completeTutorialIds. FromJson parses text and passes the root to FromJsonObject, which replaces
 * the list; ToJson builds a root, lets AddToJsonNode fill it and encodes it.
 */
#include "tutorial/AppUserCompletedTutorialsDto.h"

#include "core/strings/CString.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"

#include <cstring>
#include <string>

bool AppUserCompletedTutorialsDto::FromJson(const char* text)
{
    if (text == nullptr)
        return false;
    Json::CJsonParser parser;
    // Text that cannot be parsed returns false before the list is touched, so the earlier ids
    // remain.
    if (!Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text),
                                 static_cast<int>(std::strlen(text))) ||
        parser.GetRoot() == nullptr)
        return false;
    // True means only that the text was parsed: a root of another shape, such as [1], leaves an
    // empty list and still returns true.
    FromJsonObject(parser.GetRoot());
    return true;
}

void AppUserCompletedTutorialsDto::FromJsonObject(const Json::CJsonNode* root)
{
    // Clearing first means a missing or mistyped array gives an empty list instead of stale ids.
    completeTutorialIds.Clear();
    if (root == nullptr || root->GetType() != Json::CJsonNode::JSON_OBJECT)
        return;
    const Json::CJsonNode* ids = root->GetObjectValue("completeTutorialIds");
    if (ids == nullptr || ids->GetType() != Json::CJsonNode::JSON_ARRAY || ids->GetArray() == nullptr)
        return;
    const CVector<Json::CJsonNode*>& elements = *ids->GetArray();
    for (int i = 0; i < elements.GetSize(); ++i)
    {
        const Json::CJsonNode* element = elements[i];
        // Group 0 belongs to no tutorial, so a foreign element finishes nothing.
        const bool isInteger = element != nullptr && element->GetType() == Json::CJsonNode::JSON_INTEGER;
        // Each element keeps its place, so [3, "x", 5] becomes 3, 0, 5.
        completeTutorialIds.PushBack(isInteger ? static_cast<int>(element->GetInteger()) : 0);
    }
}

void AppUserCompletedTutorialsDto::AddToJsonNode(Json::CJsonNode& node) const
{
    // The array is added even when no tutorial is complete, so the key is there in every written
    // object.
    Json::CJsonNode* ids = node.AddObjectValue("completeTutorialIds", Json::CJsonNode::JSON_ARRAY);
    for (int i = 0; i < completeTutorialIds.GetSize(); ++i)
        ids->AddArrayValue(completeTutorialIds[i]);
}

void AppUserCompletedTutorialsDto::ToJson(CString& text) const
{
    Json::CJsonNode root(Json::CJsonNode::JSON_OBJECT);
    AddToJsonNode(root);
    const std::string encoded = Json::CJsonEncoder::Encode(root);
    text.Set(encoded.c_str());
}
