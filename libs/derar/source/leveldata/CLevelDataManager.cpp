/*
 * Loads a level file into CLevelData objects and decides whether it can be played. Parse does the
 * reading for both users: CLevelDataManager, which holds the levels in play, and CLevelFileCheck,
 * which judges a file in steps and can hand over what it read. When a kept copy has to be judged,
 * the bundle's levels serve first and Replace swaps in the copy once it passes. Levels point into
 * the tree of their parser, so the two are always handed over together.
 */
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
#include <unordered_map>

namespace Derar
{
// With map ids and a check, a kept copy is judged later through the provider. In the other cases
// the text is read at once, with the bundle as fallback.
CLevelDataManager::CLevelDataManager(const char* serverPath, const char* resourcePath,
                                     Vedozorari::CStaticResourceProvider& provider, const CVector<int>& mapLevelIds,
                                     const LevelCheck& check, const SLevelFileRules* rules)
    : rules(rules), mapLevelIds(mapLevelIds), self(std::make_shared<CLevelDataManager*>(this))
{
    // Without map levels or a check there is nothing to judge a download by, so no content check
    // is registered.
    if (mapLevelIds.GetSize() > 0 && check)
    {
        // By value: the provider may judge a download after this manager is gone.
        const CVector<int> ids = mapLevelIds;
        const Vedozorari::CStaticResourceProvider::ContentCheckMaker make =
            [ids, check, rules](const std::string& data) -> std::unique_ptr<CLevelFileCheck> {
            return std::make_unique<CLevelFileCheck>(data.data(), static_cast<unsigned int>(data.size()), ids, check,
                                                     rules);
        };
        provider.SetContentCheck(serverPath, make);
        if (provider.HasKeptCopy(serverPath))
        {
            // The start does not wait for the kept copy: the bundle's levels serve until its verdict.
            ReadBundle(resourcePath);
            // The verdict may come after this manager is destroyed. The weak pointer then fails to
            // lock, as self goes with the manager; the strings are copied for the same reason.
            const std::weak_ptr<CLevelDataManager*> heard = self;
            const std::string url = serverPath != nullptr ? serverPath : "";
            const std::string bundle = resourcePath != nullptr ? resourcePath : "";
            provider.CheckKeptCopy(
                serverPath, make,
                [heard, url, bundle](Vedozorari::CStaticResourceProvider::IContentCheck& judged, bool passed,
                                     const std::string& why)
                {
                    const std::shared_ptr<CLevelDataManager*> manager = heard.lock();
                    if (manager == nullptr)
                        return;
                    if (!passed)
                    {
                        CLog::Warning("Level data: the copy of %s is not playable (%s); the levels of %s stay in "
                                      "play; it is asked for again at the next run online",
                                      url.c_str(), why.c_str(), bundle.c_str());
                        return;
                    }
                    SLevelFileRead read;
                    // The cast holds because the judged check was made by the maker passed in
                    // above. Its levels and parser change owner here, so Replace can keep them
                    // without a second parse.
                    static_cast<CLevelFileCheck&>(judged).TakeRead(read);
                    (*manager)->Replace(read);
                });
            return;
        }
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
    std::string refusal;
    if (Read(text, length, refusal))
        return;
    // A broken download must not leave the game without levels: the bundle's copy is whole.
    if (!refusal.empty())
        CLog::Warning("Level data: the copy of %s is not playable (%s); reading %s instead; it is asked for again "
                      "at the next run online",
                      serverPath != nullptr ? serverPath : "", refusal.c_str(),
                      resourcePath != nullptr ? resourcePath : "");
    else
        CLog::Error("Level data: the copy of %s does not parse; reading %s instead",
                    serverPath != nullptr ? serverPath : "", resourcePath != nullptr ? resourcePath : "");
    // The text may have come from the bundle, so only an existing kept copy is marked.
    if (provider.HasKeptCopy(serverPath))
        provider.MarkOutOfDate(serverPath);
    ReadBundle(resourcePath);
}

bool CLevelDataManager::ReadBundle(const char* resourcePath)
{
    unsigned int size = 0;
    unsigned char* bundled = resourcePath != nullptr ? CAppFileUtil::LoadFileData(resourcePath, size) : nullptr;
    std::string refusal;
    const bool read = bundled != nullptr && Read(reinterpret_cast<const char*>(bundled), size, refusal);
    // Freed while the levels stay in use, so the tree must not point into this buffer.
    delete[] bundled;
    if (!read)
        CLog::Error("Level data: %s does not parse; no levels", resourcePath != nullptr ? resourcePath : "");
    return read;
}

// Takes over the levels and parser of read and leaves it empty, so nothing has two owners.
// Pointers handed out earlier by GetLevelData are invalid afterwards.
void CLevelDataManager::Replace(SLevelFileRead& read)
{
    for (CLevelData* level : levels)
        delete level;
    levels.Clear();
    delete parser;
    parser = read.parser;
    read.parser = nullptr;
    for (CLevelData* level : read.levels)
        levels.PushBack(level);
    read.levels.Clear();
    // The index stores positions in levels, so it must be rebuilt whenever that list changes.
    index = Index(levels);
    listedTwice = ListedTwice(read);
    replaced = true;
}

// Reports a replacement once: the flag is cleared by asking, so a second call gives false until
// the next Replace.
bool CLevelDataManager::TakeReplaced()
{
    const bool was = replaced;
    replaced = false;
    return was;
}

size_t SLevelIdHash::operator()(int id) const
{
    // Drawn once per run: one 32-bit value fills the upper half, another the lower. Equal ids hash
    // alike within a run, but the bucket order may differ between runs, so nothing may depend on
    // it.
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
        // Only the first copy sets the position; later ones just count. Ids 7, 9, 7 give 7
        // position 0 with two copies, and 9 position 1 with one.
        if (entry.copies++ == 0)
            entry.first = i;
    }
    return index;
}

// Returns the level only if it is listed exactly once and passes the check; otherwise it returns
// null and puts the reason in why. An empty check is skipped. The index must have been built from
// these same levels.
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
                                       const LevelCheck& check, std::string& why, const SLevelFileRules* rules)
{
    // The same steps as a provider's check, run to the end in one call, so both ways reach the
    // same verdict.
    CLevelFileCheck file(text, length, mapLevelIds, check, rules);
    const std::atomic<bool> never(false);
    file.Prepare(never);
    while (!file.Step())
    {
    }
    return file.Passed(why);
}

// On success out owns the new levels and their parser. On failure it holds neither, only the
// refusal or error text and perhaps a repeated id, so the caller has nothing to free.
bool CLevelDataManager::Parse(const char* text, unsigned int length, const SLevelFileRules* rules,
                              const CVector<int>& mapLevelIds, SLevelFileRead& out, const std::atomic<bool>* cancelled)
{
    // First the bounds and the ids, holding nothing; then the tree of the levels kept.
    CVector<int> ids;
    if (!CLevelFileReader::Check(text, length, rules, ids, out.refusal, out.error, cancelled))
        return false;
    std::unordered_map<int, int, SLevelIdHash> copies;
    copies.reserve(static_cast<size_t>(ids.GetSize()));
    // Entries without an id add 0, so several of them do not count as a repeated level.
    for (int id : ids)
        copies[id] += id != CLevelFileReader::NO_ID ? 1 : 0;
    // Walks the ids in file order, so the first repeated one is named: 5, 8, 8, 5 gives id 5 with
    // two copies.
    for (int id : ids)
    {
        if (id != CLevelFileReader::NO_ID && copies[id] > 1)
        {
            out.twiceId = id;
            out.twiceCopies = copies[id];
            break;
        }
    }
    std::unordered_map<int, bool, SLevelIdHash> onMap;
    for (int id : mapLevelIds)
        onMap[id] = true;
    CVector<bool> keep;
    // One flag per entry, in the order of ids, because Build receives the choice by position. An
    // empty map list keeps each entry that has an id.
    for (int id : ids)
        keep.PushBack(id != CLevelFileReader::NO_ID && (mapLevelIds.GetSize() == 0 || onMap.count(id) > 0));
    Json::CJsonParser* candidate = new Json::CJsonParser();
    const Json::CJsonNode* list = nullptr;
    if (CLevelFileReader::Build(text, length, rules, keep, *candidate, cancelled))
        list = candidate->GetRoot()->GetObjectValue("levels");
    // Also catches a failed Build, which leaves list null. No level has been made yet, so deleting
    // the parser is all the cleanup needed.
    if (list == nullptr || list->GetType() != Json::CJsonNode::JSON_ARRAY)
    {
        delete candidate;
        return false;
    }
    for (const Json::CJsonNode* element : *list->GetArray())
    {
        const Json::CJsonNode* id = element != nullptr ? element->GetObjectValue("id") : nullptr;
        const Json::CJsonNode* level = element != nullptr ? element->GetObjectValue("level") : nullptr;
        if (id == nullptr || level == nullptr)
            continue;
        CLevelData* data = new CLevelData();
        data->id = static_cast<int>(id->GetInteger());
        // Points into the candidate's tree, so the parser must live as long as the level.
        data->level = level;
        out.levels.PushBack(data);
    }
    out.parser = candidate;
    return true;
}

std::string CLevelDataManager::ListedTwice(const SLevelFileRead& read)
{
    return read.twiceId == 0
               ? std::string()
               : "level " + std::to_string(read.twiceId) + " is listed " + std::to_string(read.twiceCopies) + " times";
}

CLevelDataManager::~CLevelDataManager()
{
    for (CLevelData* level : levels)
        delete level;
    delete parser;
}

// The levels in play are replaced only after a full parse; a failed one leaves them untouched. A
// refusal is returned for the caller to log, a plain syntax error is logged here.
bool CLevelDataManager::Read(const char* text, unsigned int length, std::string& refusal)
{
    SLevelFileRead read;
    if (!Parse(text, length, rules, mapLevelIds, read))
    {
        refusal = read.refusal;
        if (refusal.empty() && !read.error.empty())
            CLog::Warning("CJsonReader: %s; document rejected", read.error.c_str());
        return false;
    }
    Replace(read);
    // Replace has just set the flag, but a direct read is no later swap that TakeReplaced should
    // announce.
    replaced = false;
    return true;
}

// The empty check leaves two reasons for null: the id is missing or listed more than once. The
// reason text is dropped.
const CLevelData* CLevelDataManager::GetLevelData(int levelId) const
{
    std::string why;
    return Judge(levels, index, levelId, LevelCheck(), why);
}

// The text is not copied, so it must stay valid until Prepare has run.
CLevelFileCheck::CLevelFileCheck(const char* text, unsigned int length, const CVector<int>& mapLevelIds,
                                 const LevelCheck& check, const SLevelFileRules* rules)
    : text(text), length(length), mapLevelIds(mapLevelIds), check(check), rules(rules)
{
}

// Frees what TakeRead has not taken; after a handover both are empty.
CLevelFileCheck::~CLevelFileCheck()
{
    for (CLevelData* level : read.levels)
        delete level;
    delete read.parser;
}

// Must run once before the first Step, which needs the index built here. A failed parse already
// sets the verdict, so Step then returns at once.
void CLevelFileCheck::Prepare(const std::atomic<bool>& cancelled)
{
    // Off the main thread nothing is logged: the fault goes with the verdict.
    if (!CLevelDataManager::Parse(text, length, rules, mapLevelIds, read, &cancelled))
    {
        done = true;
        why = !read.refusal.empty()
                  ? read.refusal
                  : "no JSON object with a \"levels\" list" + (read.error.empty() ? std::string() : ": " + read.error);
        return;
    }
    index = CLevelDataManager::Index(read.levels);
}

// Returns true when the verdict is final. Three good map levels take four calls: one for each
// level, then one for the repeat test. A bad level ends it early with passed still false.
bool CLevelFileCheck::Step()
{
    if (done)
        return true;
    if (next < mapLevelIds.GetSize())
    {
        // One level a step: the check may start the level's board.
        done = CLevelDataManager::Judge(read.levels, index, mapLevelIds[next++], check, why) == nullptr;
        return done;
    }
    done = true;
    // Judge saw only the map's levels; the repeat noted by Parse may be of an id outside the map,
    // and it fails the file too.
    why = CLevelDataManager::ListedTwice(read);
    passed = why.empty();
    return true;
}

bool CLevelFileCheck::Passed(std::string& reason) const
{
    reason = passed ? std::string() : why;
    return passed;
}

// The copy is shallow, so the parser and levels are dropped from read afterwards; otherwise the
// destructor would free what out now owns. Out must own nothing beforehand, as its old contents
// are overwritten.
void CLevelFileCheck::TakeRead(SLevelFileRead& out)
{
    out = read;
    read.parser = nullptr;
    read.levels.Clear();
    index.clear();
}
} // namespace Derar
