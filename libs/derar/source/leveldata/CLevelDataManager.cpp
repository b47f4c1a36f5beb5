#include "derar/leveldata/CLevelDataManager.h"

#include "core/base/CLog.h"
#include "core/io/CAppFileUtil.h"
#include "core/strings/CString.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozorari/staticresource/CStaticResourceProvider.h"

#include <cstring>

namespace Derar
{
CLevelDataManager::CLevelDataManager(const char* serverPath, const char* resourcePath,
                                     Vedozorari::CStaticResourceProvider& provider, const CVector<int>& mapLevelIds,
                                     const LevelCheck& check)
{
    if (mapLevelIds.GetSize() > 0 && check)
    {
        // By value: the provider may judge a download after this manager is gone.
        const CVector<int> ids = mapLevelIds;
        provider.SetContentCheck(serverPath, [ids, check](const char* data, unsigned int size, std::string& why)
                                 { return CheckLevelFile(data, size, ids, check, why); });
    }
    CString content;
    provider.GetContent(serverPath, resourcePath, &content);
    const char* text = content.Get() != nullptr ? content.Get() : "";
    const unsigned int length = static_cast<unsigned int>(std::strlen(text));
    if (length == 0)
    {
        CLog::Error("Level data: nothing read for %s; no levels", serverPath != nullptr ? serverPath : "");
        return;
    }
    if (Read(text, length))
    {
        std::string why;
        // The bundle's own copy has nothing better to be mended from, and the check makes boards.
        const bool kept = provider.HasKeptCopy(serverPath);
        if (!kept || mapLevelIds.GetSize() == 0 || !check || CheckLevelFile(text, length, mapLevelIds, check, why))
            return;
        const int taken = MendFromBundle(resourcePath, mapLevelIds, check);
        // The kept copy passed for up to date; the server's current file may be whole.
        provider.MarkOutOfDate(serverPath);
        const std::string from = taken == 0
                                     ? std::string()
                                     : "; " + std::to_string(taken) + (taken == 1 ? " level comes" : " levels come") +
                                           " from " + (resourcePath != nullptr ? resourcePath : "");
        CLog::Warning("Level data: the copy of %s is not playable (%s)%s; it is asked for again at the next run online",
                      serverPath != nullptr ? serverPath : "", why.c_str(), from.c_str());
        return;
    }
    // A broken download must not leave the game without levels: the bundle's copy is whole.
    CLog::Error("Level data: the copy of %s does not parse; reading %s instead",
                serverPath != nullptr ? serverPath : "", resourcePath != nullptr ? resourcePath : "");
    if (provider.HasKeptCopy(serverPath))
        provider.MarkOutOfDate(serverPath);
    unsigned int size = 0;
    unsigned char* bundled = resourcePath != nullptr ? CAppFileUtil::LoadFileData(resourcePath, size) : nullptr;
    if (bundled == nullptr || !Read(reinterpret_cast<const char*>(bundled), size))
        CLog::Error("Level data: %s does not parse either; no levels", resourcePath != nullptr ? resourcePath : "");
    delete[] bundled;
}

int CLevelDataManager::MendFromBundle(const char* resourcePath, const CVector<int>& mapLevelIds,
                                      const LevelCheck& check)
{
    CVector<CLevelData*> bundled;
    int taken = 0;
    for (int id : mapLevelIds)
    {
        std::string why;
        if (Judge(levels, id, check, why) != nullptr)
            continue;
        if (bundleParser == nullptr)
        {
            unsigned int size = 0;
            unsigned char* data = resourcePath != nullptr ? CAppFileUtil::LoadFileData(resourcePath, size) : nullptr;
            bundleParser = data != nullptr ? Parse(reinterpret_cast<const char*>(data), size, bundled) : nullptr;
            delete[] data;
            if (bundleParser == nullptr)
            {
                CLog::Error("Level data: %s does not parse; %s stands", resourcePath != nullptr ? resourcePath : "",
                            why.c_str());
                return taken;
            }
        }
        std::string bundleWhy;
        const CLevelData* replacement = Judge(bundled, id, check, bundleWhy);
        // The bundle read in place of the kept copy: nothing better to take.
        if (replacement == nullptr)
            continue;
        ++taken;
        // The first copy's place takes the bundle's, and any later copy goes.
        CLevelData* copy = new CLevelData(*replacement);
        int first = -1;
        for (int i = 0; i < levels.GetSize() && first < 0; ++i)
            first = levels[i]->id == id ? i : -1;
        for (int i = levels.GetSize() - 1; i > first && first >= 0; --i)
        {
            if (levels[i]->id == id)
            {
                delete levels[i];
                levels.RemoveElement(i);
            }
        }
        if (first >= 0)
        {
            delete levels[first];
            levels[first] = copy;
        }
        else
        {
            levels.PushBack(copy);
        }
    }
    for (CLevelData* level : bundled)
        delete level;
    return taken;
}

const CLevelData* CLevelDataManager::Judge(const CVector<CLevelData*>& levels, int levelId, const LevelCheck& check,
                                           std::string& why)
{
    int copies = 0;
    const CLevelData* level = nullptr;
    for (const CLevelData* held : levels)
    {
        if (held->id == levelId)
        {
            level = held;
            ++copies;
        }
    }
    std::string levelWhy;
    if (copies == 0)
        why = "level " + std::to_string(levelId) + " has no description";
    else if (copies > 1)
        why = "level " + std::to_string(levelId) + " is listed " + std::to_string(copies) + " times";
    else if (check && !check(*level->level, levelWhy))
        why = "level " + std::to_string(levelId) + ": " + levelWhy;
    else
        return level;
    return nullptr;
}

bool CLevelDataManager::CheckLevelFile(const char* text, unsigned int length, const CVector<int>& mapLevelIds,
                                       const LevelCheck& check, std::string& why)
{
    CVector<CLevelData*> levels;
    Json::CJsonParser* parsed = Parse(text, length, levels);
    bool playable = parsed != nullptr;
    why = playable ? "" : "no JSON object with a \"levels\" list";
    for (int i = 0; playable && i < mapLevelIds.GetSize(); ++i)
        playable = Judge(levels, mapLevelIds[i], check, why) != nullptr;
    // A level off the map listed twice is as ambiguous as one on it.
    for (int i = 0; playable && i < levels.GetSize(); ++i)
        playable = Judge(levels, levels[i]->id, LevelCheck(), why) != nullptr;
    for (CLevelData* level : levels)
        delete level;
    delete parsed;
    return playable;
}

Json::CJsonParser* CLevelDataManager::Parse(const char* text, unsigned int length, CVector<CLevelData*>& out)
{
    Json::CJsonParser* candidate = new Json::CJsonParser();
    const Json::CJsonNode* list = nullptr;
    if (text != nullptr && length > 0 &&
        Json::CJsonReader::Read(*candidate, reinterpret_cast<const unsigned char*>(text), static_cast<int>(length)) &&
        candidate->IsValid() && candidate->GetRoot() != nullptr)
        list = candidate->GetRoot()->GetObjectValue("levels");
    if (list == nullptr || list->GetType() != Json::CJsonNode::JSON_ARRAY)
    {
        delete candidate;
        return nullptr;
    }
    for (const Json::CJsonNode* element : *list->GetArray())
    {
        if (element == nullptr)
            continue;
        const Json::CJsonNode* id = element->GetObjectValue("id");
        const Json::CJsonNode* level = element->GetObjectValue("level");
        if (id == nullptr || level == nullptr)
            continue;
        CLevelData* data = new CLevelData();
        data->id = id->GetType() == Json::CJsonNode::JSON_INTEGER ? static_cast<int>(id->GetInteger()) : 0;
        data->level = level;
        out.PushBack(data);
    }
    return candidate;
}

const CLevelData* CLevelDataManager::Find(const CVector<CLevelData*>& levels, int levelId)
{
    std::string why;
    return Judge(levels, levelId, LevelCheck(), why);
}

CLevelDataManager::~CLevelDataManager()
{
    for (CLevelData* level : levels)
        delete level;
    delete parser;
    delete bundleParser;
}

bool CLevelDataManager::Read(const char* text, unsigned int length)
{
    CVector<CLevelData*> read;
    Json::CJsonParser* candidate = Parse(text, length, read);
    if (candidate == nullptr)
        return false;
    delete parser;
    parser = candidate;
    for (CLevelData* level : read)
        levels.PushBack(level);
    return true;
}

const CLevelData* CLevelDataManager::GetLevelData(int levelId) const { return Find(levels, levelId); }
} // namespace Derar
