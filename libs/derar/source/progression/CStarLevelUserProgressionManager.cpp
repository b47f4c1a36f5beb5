/*
 * Keeps, for the current user, which star level each friend has reached, and tells a listener when
 * the player passes friends. A request for a range of levels is answered from the cache while it
 * is fresh and covers the range; otherwise it goes to the server, and the answer is merged into
 * the cache, saved and handed on. The list of cached level ids is kept apart from the friends, so
 * that a level without friends can still count as known. Request ids tie each answer to its range,
 * and a change of user drops both the cache and the open requests.
 */
#include "derar/progression/CStarLevelUserProgressionManager.h"

#include "core/base/CLog.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozorari-common/persistence/IPersistenceManager.h"
#include "vedozorari/connection/SignIn.h"
#include "vedozorari/install/ITimeProvider.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Derar
{
// Loaded and saved together with the core user id, so the name itself need not tell users apart.
const char* const CStarLevelUserProgressionManager::mCacheFileName = "user-progression-cache.dat";

namespace
{
// LoadCache drops a file with a different or missing version, so a change to the layout that
// SaveCache writes needs a new number here.
const long long CACHE_VERSION = 1;

// A missing node and one of another type both read as 0, which is why LoadCache treats level 0 as
// no valid entry.
long long Integer(const Json::CJsonNode* node)
{
    return node != nullptr && node->GetType() == Json::CJsonNode::JSON_INTEGER ? node->GetInteger() : 0;
}

CUserProgression ReadProgression(const Json::CJsonNode* node)
{
    if (node == nullptr)
        return CUserProgression();
    return CUserProgression(Integer(node->GetObjectValue("userId")), Integer(node->GetObjectValue("levelId")),
                            Integer(node->GetObjectValue("timestamp")));
}

// The keys must match those in ReadProgression; a misspelt one would read back as 0 without an
// error.
void AddProgression(Json::CJsonNode& node, const CUserProgression& progression)
{
    node.AddObjectValue("userId", progression.userId);
    node.AddObjectValue("levelId", progression.levelId);
    node.AddObjectValue("timestamp", progression.timestamp);
}
} // namespace

CStarLevelUserProgressionManager::CStarLevelUserProgressionManager(Vedozorari::SRpcData& rpcData,
                                                                   Vedozorari::SApiInitData& init,
                                                                   Vedozorari::IPersistenceManager& persistence,
                                                                   Vedozorari::ICoreUserIdProvider& users,
                                                                   Vedozorari::ITimeProvider& time,
                                                                   IStarLevelUserProgressionManagerListener& listener)
    : rpcData(rpcData)
    , api(init)
    , users(users)
    , persistence(persistence)
    , time(time)
    , listener(listener)
    , cache(IdentityHash, 20, true)
{
    // Uses the persistence and user id members, which the initialiser list has already bound.
    LoadCache();
    CDerarEvents::InternalStateChanged.Add(this, &CStarLevelUserProgressionManager::OnInternalStateChanged);
    CDerarEvents::StarLevelUpdated.Add(this, &CStarLevelUserProgressionManager::OnStarLevelUpdated);
}

// The events hold this object as an owner; without the removal they would call into a destroyed
// manager.
CStarLevelUserProgressionManager::~CStarLevelUserProgressionManager()
{
    CDerarEvents::InternalStateChanged.RemoveOwner(this);
    CDerarEvents::StarLevelUpdated.RemoveOwner(this);
}

// Returns a copy, so the caller's list is unaffected by later answers. An empty list means either
// that no friend is at the level or that the level was not asked for yet; IsCached tells the two
// apart.
CVector<CUserProgression> CStarLevelUserProgressionManager::GetCachedProgressions(int levelId) const
{
    const CVector<CUserProgression>* found = cache.Get(levelId);
    return found != nullptr ? *found : CVector<CUserProgression>();
}

bool CStarLevelUserProgressionManager::IsCached(int firstLevel, int lastLevel) const
{
    // An empty range, such as 5 to 4, lacks no level and so counts as cached.
    if (lastLevel < firstLevel)
        return true;
    // More levels than are cached cannot all be cached; this also keeps a wide range cheap.
    if (static_cast<long long>(lastLevel) - firstLevel + 1 > cachedLevelIds.GetSize())
        return false;
    // A wide counter: the range may end at the largest int.
    for (long long level = firstLevel; level <= lastLevel; ++level)
    {
        // Looks in the id list and not in the friends' table, because a level that was fetched but
        // has no friends has no entry there.
        if (std::find(cachedLevelIds.begin(), cachedLevelIds.end(), static_cast<int>(level)) == cachedLevelIds.end())
            return false;
    }
    return true;
}

CVector<CUserProgression> CStarLevelUserProgressionManager::BuildList(long long firstLevel, long long lastLevel) const
{
    // Level by level upwards, each level's friends in arrival order. Walking the cached levels
    // rather than the range keeps a far-off level (a player far ahead) cheap.
    std::vector<int> levels;
    // The table hands out its entries in an order of its own, hence the sorting of the keys below.
    // Each key was taken from the table, so the lookup that follows cannot come back null.
    for (const auto& entry : cache.GetEntries())
    {
        if (entry.key >= firstLevel && entry.key <= lastLevel)
            levels.push_back(entry.key);
    }
    std::sort(levels.begin(), levels.end());
    CVector<CUserProgression> list;
    for (int level : levels)
    {
        for (const CUserProgression& progression : *cache.Get(level))
            list.PushBack(progression);
    }
    return list;
}

// The answer may arrive inside this call, when it comes from the cache or the range is refused, or
// later through one of the two callbacks.
void CStarLevelUserProgressionManager::GetUserProgression(int firstLevel, int lastLevel)
{
    // Both conditions count: an expired cache is asked for again even if it covers the range, and
    // a fresh one is no use for levels it lacks.
    if (time.GetSecsSince1970() < cacheExpireTime && IsCached(firstLevel, lastLevel))
    {
        listener.OnGetFriendProgression(BuildList(firstLevel, lastLevel));
        return;
    }
    // Limits only what is sent to the server; a longer range was already answered above if the
    // cache held it. The subtraction is done in long long, since a range from a large negative to
    // a large positive level would overflow int.
    if (static_cast<long long>(lastLevel) - firstLevel + 1 > mMaxRangeLength)
    {
        CLog::Error("User progression: levels %d to %d are more than %d levels; not asked for", firstLevel, lastLevel,
                    mMaxRangeLength);
        listener.OnGetFriendProgressionError();
        return;
    }
    const int requestId = api.getUserProgressions(rpcData, firstLevel, lastLevel, mFriendProgressionMaxSize, *this);
    // The callbacks bring only the request id, so the range has to be remembered under it.
    requests[requestId] = std::make_pair(firstLevel, lastLevel);
}

void CStarLevelUserProgressionManager::onGetUserProgressionsSuccess(int requestId, const AppUserProgressionDto& result)
{
    // An id that is not known belongs to a request that Clear dropped, for example after a change
    // of user; its friends must not end up in the new user's cache.
    const auto request = requests.find(requestId);
    if (request == requests.end())
        return;
    const std::pair<int, int> range = request->second;
    // Forgotten first: the listener may ask again from inside its callback.
    requests.erase(request);
    // The whole range is marked as cached, including levels for which the answer names nobody.
    // This comes before UpdateCache, which writes the id list to the file.
    for (long long level = range.first; level <= range.second; ++level)
    {
        if (std::find(cachedLevelIds.begin(), cachedLevelIds.end(), static_cast<int>(level)) == cachedLevelIds.end())
            cachedLevelIds.PushBack(static_cast<int>(level));
    }
    UpdateCache(result.GetEntries());
    listener.OnGetFriendProgression(BuildList(range.first, range.second));
}

void CStarLevelUserProgressionManager::onGetUserProgressionsFailed(int requestId, const Vedozorari::SRpcError&)
{
    const auto request = requests.find(requestId);
    if (request == requests.end())
        return;
    const std::pair<int, int> range = request->second;
    requests.erase(request);
    // An expired cache that covers the range beats no answer.
    if (IsCached(range.first, range.second))
        listener.OnGetFriendProgression(BuildList(range.first, range.second));
    else
        listener.OnGetFriendProgressionError();
}

// Merges an answer in three passes: the player's own progress, removal of the old places of all
// reported users, then insertion of the friends at their new levels.
void CStarLevelUserProgressionManager::UpdateCache(const CVector<AppUserProgressionEntryDto>& entries)
{
    const long long self = users.GetCoreUserId();
    // Done before the friends are moved, so the friends passed are worked out from the places
    // cached before this answer. Saving is left to the end of UpdateCache, which writes the file
    // once for everything.
    for (const AppUserProgressionEntryDto& entry : entries)
    {
        if (entry.GetUserId() == self)
        {
            AdvanceLocalProgression(entry.GetLevelId(), entry.GetUserId(), entry.GetTimestamp(), false);
            break;
        }
    }
    // A friend is cached at one level only: the one the answer reports.
    for (const AppUserProgressionEntryDto& entry : entries)
    {
        for (int i = 0; i < cache.GetSize(); ++i)
        {
            CVector<CUserProgression>& level = cache.GetEntry(i).value;
            for (int j = 0; j < level.GetSize();)
            {
                // The last element moves into slot j and has not been looked at yet, so j advances
                // only when nothing was removed.
                if (level[j].userId == entry.GetUserId())
                    level.RemoveElementReplaceWithLast(j);
                else
                    ++j;
            }
        }
    }
    // The player is no friend of their own, however often the answer lists them.
    for (const AppUserProgressionEntryDto& entry : entries)
    {
        if (entry.GetUserId() != self)
            cache[static_cast<int>(entry.GetLevelId())].PushBack(CUserProgression(entry));
    }
    // One deadline covers the whole cache, so an answer for one range also renews the levels
    // cached earlier.
    cacheExpireTime = time.GetSecsSince1970() + mCacheValidityTime;
    SaveCache();
}

// Progress only moves forward: a level equal to or below the stored one is ignored. Going from
// level 10 to 12 reports the friends cached at 10 and 11; those at 12 are level with the player
// and not passed.
void CStarLevelUserProgressionManager::AdvanceLocalProgression(long long levelId, long long userId, long long timestamp,
                                                               bool save)
{
    if (localProgression.levelId >= levelId)
        return;
    // Must be built before localProgression is overwritten, as the old level is the lower end of
    // the range.
    const CVector<CUserProgression> passed = BuildList(localProgression.levelId, levelId - 1);
    localProgression = CUserProgression(userId, levelId, timestamp);
    if (save)
        SaveCache();
    if (passed.GetSize() > 0)
        listener.OnUsersPassed(passed);
}

bool CStarLevelUserProgressionManager::OnStarLevelUpdated(int levelId)
{
    AdvanceLocalProgression(levelId, users.GetCoreUserId(), time.GetSecsSince1970());
    return true;
}

// After a change of user the cache is read again for the new id; after an update of the user it is
// only emptied.
bool CStarLevelUserProgressionManager::OnInternalStateChanged(const SInternalStateChangedContent& content)
{
    if (content.action == SInternalStateChangedContent::ACTION_USER_CHANGED)
        LoadCache();
    else if (content.action == SInternalStateChangedContent::ACTION_USER_UPDATED)
        Clear();
    return true;
}

// Resets the memory only; the saved file stays as it is until the next SaveCache.
void CStarLevelUserProgressionManager::Clear()
{
    // A later answer to a forgotten request is ignored.
    requests.clear();
    cache.Clear();
    cachedLevelIds.Clear();
    localProgression = CUserProgression(users.GetCoreUserId(), 0, 0);
    cacheExpireTime = 0;
}

// Every early return leaves the empty state that Clear sets up, so a missing, damaged or outdated
// file just means a fresh start.
void CStarLevelUserProgressionManager::LoadCache()
{
    Clear();
    std::string text;
    if (!persistence.LoadText(mCacheFileName, text, users.GetCoreUserId()) || text.empty())
        return;
    Json::CJsonParser parser;
    if (!Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()),
                                 static_cast<int>(text.size())) ||
        !parser.IsValid() || parser.GetRoot() == nullptr)
    {
        CLog::Error("User progression: %s is not JSON; starting with an empty cache", mCacheFileName);
        return;
    }
    const Json::CJsonNode* root = parser.GetRoot();
    const Json::CJsonNode* version = root->GetObjectValue("version");
    if (version == nullptr || version->GetType() != Json::CJsonNode::JSON_INTEGER ||
        version->GetInteger() != CACHE_VERSION)
    {
        CLog::Warning("User progression: %s is not of version %lld; starting with an empty cache", mCacheFileName,
                      CACHE_VERSION);
        return;
    }
    // May lie in the past. The levels are loaded all the same, since GetUserProgression then asks
    // the server and falls back on them if that fails.
    cacheExpireTime = Integer(root->GetObjectValue("cacheExpireTime"));
    if (const Json::CJsonNode* local = root->GetObjectValue("localUserProgression"))
        localProgression = ReadProgression(local);
    const Json::CJsonNode* ids = root->GetObjectValue("cachedLevelIDs");
    if (ids != nullptr && ids->GetType() == Json::CJsonNode::JSON_ARRAY)
    {
        for (const Json::CJsonNode* id : *ids->GetArray())
            cachedLevelIds.PushBack(static_cast<int>(Integer(id)));
    }
    const Json::CJsonNode* progressions = root->GetObjectValue("cachedProgressions");
    if (progressions != nullptr && progressions->GetType() == Json::CJsonNode::JSON_ARRAY)
    {
        for (const Json::CJsonNode* element : *progressions->GetArray())
        {
            const CUserProgression progression = ReadProgression(element);
            // Level 0 is what a missing or mistyped levelId reads as.
            if (progression.levelId != 0)
                cache[static_cast<int>(progression.levelId)].PushBack(progression);
        }
    }
}

// Writes the friends as one flat list; each carries its levelId, from which LoadCache groups them
// again. Levels without friends survive only through cachedLevelIDs.
void CStarLevelUserProgressionManager::SaveCache() const
{
    Json::CJsonNode root(Json::CJsonNode::JSON_OBJECT);
    root.AddObjectValue("version", CACHE_VERSION);
    root.AddObjectValue("cacheExpireTime", cacheExpireTime);
    AddProgression(*root.AddObjectValue("localUserProgression", Json::CJsonNode::JSON_OBJECT), localProgression);
    Json::CJsonNode* ids = root.AddObjectValue("cachedLevelIDs", Json::CJsonNode::JSON_ARRAY);
    for (int id : cachedLevelIds)
        ids->AddArrayValue(id);
    Json::CJsonNode* progressions = root.AddObjectValue("cachedProgressions", Json::CJsonNode::JSON_ARRAY);
    for (const auto& entry : cache.GetEntries())
    {
        for (const CUserProgression& progression : entry.value)
            AddProgression(*progressions->AddArrayValue(Json::CJsonNode::JSON_OBJECT), progression);
    }
    const std::string text = Json::CJsonEncoder::Encode(root);
    persistence.SaveText(mCacheFileName, text.c_str(), static_cast<unsigned int>(text.size()), users.GetCoreUserId());
}
} // namespace Derar
