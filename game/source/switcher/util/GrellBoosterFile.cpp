/*
 * Turns a JSON text with a "boosters" array into booster objects, all given the same amount. Read
 * loads the file and passes its bytes to ReadText, which does the parsing and can also be used on
 * text already in memory. A wrong overall shape fails the call, while a wrong entry or member
 * costs only itself.
 */
#include "switcher/util/GrellBoosterFile.h"

#include "core/base/CLog.h"
#include "core/io/CFileData.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "switcher/model/GrellSwitcherBoosterDTO.h"

namespace
{
// Gives 0 for a member that is absent, negative or not an integer, so the caller cannot tell these
// from a written 0.
unsigned int Number(const Json::CJsonNode& entry, const char* name)
{
    const Json::CJsonNode* member = entry.GetObjectValue(name);
    if (member == nullptr || member->GetType() != Json::CJsonNode::JSON_INTEGER || member->GetInteger() < 0)
        return 0;
    return static_cast<unsigned int>(member->GetInteger());
}

CString Text(const Json::CJsonNode& entry, const char* name)
{
    const Json::CJsonNode* member = entry.GetObjectValue(name);
    return member != nullptr && member->GetType() == Json::CJsonNode::JSON_STRING ? CString(member->GetString())
                                                                                  : CString("");
}
} // namespace

bool GrellBoosterFile::Read(const char* path, unsigned long long amount,
                            CVector<SP<GenericSwitcher::SwitcherBoosterDTO>>& boosters)
{
    // Emptied before the file is opened, so a failed read leaves no boosters from an earlier call.
    boosters.Clear();
    CFileData file(path, false);
    if (!file.IsLoaded())
    {
        CLog::Error("GrellBoosterFile: %s cannot be read", path);
        return false;
    }
    // The path goes along as the name that ReadText puts in its log lines.
    return ReadText(reinterpret_cast<const char*>(file.GetData()), file.GetSize(), path, amount, boosters);
}

bool GrellBoosterFile::ReadText(const char* text, int length, const char* name, unsigned long long amount,
                                CVector<SP<GenericSwitcher::SwitcherBoosterDTO>>& boosters)
{
    boosters.Clear();
    Json::CJsonParser parser;
    if (text == nullptr || length <= 0 ||
        !Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text), length) || !parser.IsValid() ||
        parser.GetRoot() == nullptr || parser.GetRoot()->GetType() != Json::CJsonNode::JSON_OBJECT)
    {
        CLog::Error("GrellBoosterFile: %s is not a JSON object", name);
        return false;
    }
    const Json::CJsonNode* list = parser.GetRoot()->GetObjectValue("boosters");
    if (list == nullptr || list->GetType() != Json::CJsonNode::JSON_ARRAY)
    {
        CLog::Error("GrellBoosterFile: %s has no \"boosters\" array", name);
        return false;
    }
    for (const Json::CJsonNode* entry : *list->GetArray())
    {
        if (entry == nullptr || entry->GetType() != Json::CJsonNode::JSON_OBJECT)
        {
            CLog::Error("GrellBoosterFile: %s holds a booster that is no object; skipped", name);
            continue;
        }
        CVector<CString> effects;
        const Json::CJsonNode* names = entry->GetObjectValue("effectClassNames");
        // Without a proper array the booster is still made, with an empty effect list; entries
        // that are not strings are passed over.
        if (names != nullptr && names->GetType() == Json::CJsonNode::JSON_ARRAY)
        {
            for (const Json::CJsonNode* effect : *names->GetArray())
            {
                if (effect != nullptr && effect->GetType() == Json::CJsonNode::JSON_STRING)
                    effects.PushBack(CString(effect->GetString()));
            }
        }
        // An entry without a usable id gets 0, so two such entries count as the same booster.
        const unsigned int id = Number(*entry, "id");
        const SP<GenericSwitcher::SwitcherBoosterDTO> booster(new GrellSwitcherBoosterDTO(
            id, amount, false, effects, false, Text(*entry, "name"), Number(*entry, "hardCurrencyProductPackageId"),
            Number(*entry, "softCurrencyProductPackageId"), 100, 0, true, false));
        // Ids stay unique in the result. A later entry takes the place of the earlier one, so the
        // ids 2, 3, 2 give two boosters: the second 2 in front, then 3.
        bool replaced = false;
        for (SP<GenericSwitcher::SwitcherBoosterDTO>& known : boosters)
        {
            if (known->GetTypeId() == id)
            {
                known = booster;
                replaced = true;
            }
        }
        if (!replaced)
            boosters.PushBack(booster);
    }
    return true;
}
