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
        if (mapLevelIds.GetSize() > 0 && check)
            MendFromBundle(serverPath, resourcePath, mapLevelIds, check);
        return;
    }
    // A broken download must not leave the game without levels: the bundle's copy is whole.
    CLog::Error("Level data: the copy of %s does not parse; reading %s instead",
                serverPath != nullptr ? serverPath : "", resourcePath != nullptr ? resourcePath : "");
    unsigned int size = 0;
    unsigned char* bundled = resourcePath != nullptr ? CAppFileUtil::LoadFileData(resourcePath, size) : nullptr;
    if (bundled == nullptr || !Read(reinterpret_cast<const char*>(bundled), size))
        CLog::Error("Level data: %s does not parse either; no levels", resourcePath != nullptr ? resourcePath : "");
    delete[] bundled;
}

void CLevelDataManager::MendFromBundle(const char* serverPath, const char* resourcePath,
                                       const CVector<int>& mapLevelIds, const LevelCheck& check)
{
    CVector<CLevelData*> bundled;
    int taken = 0;
    int first = 0;
    std::string firstWhy;
    for (int id : mapLevelIds)
    {
        const CLevelData* level = GetLevelData(id);
        std::string why = "no description";
        if (level != nullptr && check(*level->level, why))
            continue;
        if (bundleParser == nullptr)
        {
            unsigned int size = 0;
            unsigned char* data = resourcePath != nullptr ? CAppFileUtil::LoadFileData(resourcePath, size) : nullptr;
            bundleParser = data != nullptr ? Parse(reinterpret_cast<const char*>(data), size, bundled) : nullptr;
            delete[] data;
            if (bundleParser == nullptr)
            {
                CLog::Error("Level data: level %d of %s is not playable (%s), and %s does not parse", id,
                            serverPath != nullptr ? serverPath : "", why.c_str(),
                            resourcePath != nullptr ? resourcePath : "");
                return;
            }
        }
        const CLevelData* replacement = Find(bundled, id);
        std::string bundleWhy;
        // The bundle read in place of the kept copy: nothing better to take.
        if (replacement == nullptr || !check(*replacement->level, bundleWhy))
            continue;
        if (taken++ == 0)
        {
            first = id;
            firstWhy = why;
        }
        CLevelData* copy = new CLevelData(*replacement);
        bool replaced = false;
        for (CLevelData*& held : levels)
        {
            if (held->id == id && !replaced)
            {
                delete held;
                held = copy;
                replaced = true;
            }
        }
        if (!replaced)
            levels.PushBack(copy);
    }
    for (CLevelData* level : bundled)
        delete level;
    if (taken > 0)
        CLog::Warning("Level data: level %d of the copy of %s is not playable (%s); %d level%s from %s", first,
                      serverPath != nullptr ? serverPath : "", firstWhy.c_str(), taken,
                      taken == 1 ? " comes" : "s come", resourcePath != nullptr ? resourcePath : "");
}

bool CLevelDataManager::CheckLevelFile(const char* text, unsigned int length, const CVector<int>& mapLevelIds,
                                       const LevelCheck& check, std::string& why)
{
    CVector<CLevelData*> levels;
    Json::CJsonParser* parsed = Parse(text, length, levels);
    bool playable = parsed != nullptr;
    why = playable ? "" : "no JSON object with a \"levels\" list";
    for (int i = 0; playable && i < mapLevelIds.GetSize(); ++i)
    {
        const int id = mapLevelIds[i];
        const CLevelData* level = Find(levels, id);
        std::string levelWhy;
        if (level == nullptr)
            why = "level " + std::to_string(id) + " has no description";
        else if (!check(*level->level, levelWhy))
            why = "level " + std::to_string(id) + ": " + levelWhy;
        playable = why.empty();
    }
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
    if (levelId < 1)
        return nullptr;
    // The file lists the levels by id from 1; a file out of that order is still read by id.
    if (levelId <= levels.GetSize() && levels[levelId - 1]->id == levelId)
        return levels[levelId - 1];
    for (const CLevelData* level : levels)
    {
        if (level->id == levelId)
            return level;
    }
    return nullptr;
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
