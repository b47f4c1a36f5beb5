#include "derar/leveldata/CLevelDataManager.h"

#include "core/base/CLog.h"
#include "core/io/CAppFileUtil.h"
#include "core/strings/CString.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozorari/staticresource/CStaticResourceProvider.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>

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
        provider.SetContentCheck(serverPath,
                                 [ids, check](const std::string& data) -> std::unique_ptr<CLevelFileCheck> {
                                     return std::make_unique<CLevelFileCheck>(
                                         data.data(), static_cast<unsigned int>(data.size()), ids, check);
                                 });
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
        if (!kept || mapLevelIds.GetSize() == 0 || !check || JudgeAll(mapLevelIds, check, why))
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
        if (Judge(levels, index, id, check, why) != nullptr)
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
        const CLevelData* replacement = Judge(bundled, Index(bundled), id, check, bundleWhy);
        // The bundle read in place of the kept copy: nothing better to take.
        if (replacement == nullptr)
            continue;
        ++taken;
        // The first copy's place takes the bundle's, and any later copy goes, in one pass.
        CLevelData* copy = new CLevelData(*replacement);
        CVector<CLevelData*> kept;
        bool placed = false;
        for (CLevelData* level : levels)
        {
            if (level->id != id)
            {
                kept.PushBack(level);
                continue;
            }
            if (!placed)
                kept.PushBack(copy);
            placed = true;
            delete level;
        }
        if (!placed)
            kept.PushBack(copy);
        levels = kept;
        index = Index(levels);
    }
    for (CLevelData* level : bundled)
        delete level;
    return taken;
}

size_t SLevelIdHash::operator()(int id) const
{
    static const uint64_t key = (static_cast<uint64_t>(std::random_device()()) << 32) ^ std::random_device()();
    // The finaliser of splitmix64: every bit of the id moves every bit of the hash.
    uint64_t x = static_cast<uint64_t>(static_cast<uint32_t>(id)) ^ key;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return static_cast<size_t>(x ^ (x >> 31));
}

LevelIndex CLevelDataManager::Index(const CVector<CLevelData*>& levels)
{
    LevelIndex index;
    index.reserve(static_cast<size_t>(levels.GetSize()));
    for (int i = 0; i < levels.GetSize(); ++i)
    {
        SLevelIndexEntry& entry = index[levels[i]->id];
        if (entry.copies++ == 0)
            entry.first = i;
    }
    return index;
}

const CLevelData* CLevelDataManager::Judge(const CVector<CLevelData*>& levels, const LevelIndex& index, int levelId,
                                           const LevelCheck& check, std::string& why)
{
    const auto found = index.find(levelId);
    const int copies = found != index.end() ? found->second.copies : 0;
    const CLevelData* level = copies > 0 ? levels[found->second.first] : nullptr;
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
    CLevelFileCheck file(text, length, mapLevelIds, check);
    const std::atomic<bool> never(false);
    file.Prepare(never);
    while (!file.Step())
    {
    }
    return file.Passed(why);
}

Json::CJsonParser* CLevelDataManager::Parse(const char* text, unsigned int length, CVector<CLevelData*>& out,
                                            const std::atomic<bool>* cancelled, std::string* error)
{
    Json::CJsonParser* candidate = new Json::CJsonParser();
    candidate->SetCancel(cancelled);
    const Json::CJsonNode* list = nullptr;
    std::string fault;
    const bool read = text != nullptr && length > 0 &&
                      Json::CJsonReader::Read(*candidate, reinterpret_cast<const unsigned char*>(text),
                                              static_cast<int>(length), &fault);
    if (!read && !fault.empty() && error != nullptr)
        *error = fault;
    else if (!read && !fault.empty())
        CLog::Warning("CJsonReader: %s; document rejected", fault.c_str());
    if (read && candidate->IsValid() && candidate->GetRoot() != nullptr)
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
    index = Index(levels);
    return true;
}

bool CLevelDataManager::FirstListedTwice(const CVector<CLevelData*>& levels, const LevelIndex& index, int& id)
{
    for (const CLevelData* level : levels)
    {
        if (index.at(level->id).copies > 1)
        {
            id = level->id;
            return true;
        }
    }
    return false;
}

bool CLevelDataManager::JudgeAll(const CVector<int>& mapLevelIds, const LevelCheck& check, std::string& why) const
{
    for (int id : mapLevelIds)
    {
        if (Judge(levels, index, id, check, why) == nullptr)
            return false;
    }
    // A level off the map listed twice is as ambiguous as one on it.
    int twice = 0;
    if (FirstListedTwice(levels, index, twice))
        return Judge(levels, index, twice, LevelCheck(), why) != nullptr;
    why.clear();
    return true;
}

const CLevelData* CLevelDataManager::GetLevelData(int levelId) const
{
    std::string why;
    return Judge(levels, index, levelId, LevelCheck(), why);
}

CLevelFileCheck::CLevelFileCheck(const char* text, unsigned int length, const CVector<int>& mapLevelIds,
                                 const LevelCheck& check)
    : text(text), length(length), mapLevelIds(mapLevelIds), check(check)
{
}

CLevelFileCheck::~CLevelFileCheck()
{
    for (CLevelData* level : levels)
        delete level;
    delete parser;
}

void CLevelFileCheck::Prepare(const std::atomic<bool>& cancelled)
{
    // Off the main thread nothing is logged: the fault goes with the verdict.
    std::string fault;
    parser = CLevelDataManager::Parse(text, length, levels, &cancelled, &fault);
    if (parser == nullptr)
    {
        done = true;
        why = "no JSON object with a \"levels\" list" + (fault.empty() ? std::string() : ": " + fault);
        return;
    }
    index = CLevelDataManager::Index(levels);
    listedTwice = CLevelDataManager::FirstListedTwice(levels, index, twiceId);
}

bool CLevelFileCheck::Step()
{
    if (done)
        return true;
    if (next < mapLevelIds.GetSize())
    {
        // One level a step: the check may start the level's board.
        done = CLevelDataManager::Judge(levels, index, mapLevelIds[next++], check, why) == nullptr;
        return done;
    }
    done = true;
    passed = !listedTwice || CLevelDataManager::Judge(levels, index, twiceId, LevelCheck(), why) != nullptr;
    return true;
}

bool CLevelFileCheck::Passed(std::string& reason) const
{
    reason = passed ? std::string() : why;
    return passed;
}
} // namespace Derar
