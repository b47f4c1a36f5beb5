#pragma once
// Which level each friend has reached: asked of the backend for a range of levels, kept in a
// six-hour cache per user ("user-progression-cache.dat"), and used to tell the game which
// friends the player has just passed on reaching a new level.

#include "core/containers/CHashMap.h"
#include "core/containers/CVector.h"
#include "derar/core/IDerar.h"
#include "derar/starlevel/AppStarLevelApi.h"

#include <map>
#include <utility>

namespace Vedozorari
{
class ICoreUserIdProvider;
class IPersistenceManager;
class ITimeProvider;
struct SApiInitData;
struct SRpcData;
} // namespace Vedozorari

namespace Json
{
class CJsonNode;
}

namespace Derar
{
class CUserProgression
{
public:
    CUserProgression() = default;
    CUserProgression(long long userId, long long levelId, long long timestamp)
        : userId(userId), levelId(levelId), timestamp(timestamp)
    {
    }
    explicit CUserProgression(const AppUserProgressionEntryDto& entry)
        : userId(entry.GetUserId()), levelId(entry.GetLevelId()), timestamp(entry.GetTimestamp())
    {
    }

    long long userId = 0;
    long long levelId = 0;
    long long timestamp = 0;
};

class IStarLevelUserProgressionManagerListener
{
public:
    virtual ~IStarLevelUserProgressionManagerListener() {}
    virtual void OnUsersPassed(const CVector<CUserProgression>& users) = 0;
    virtual void OnGetFriendProgression(const CVector<CUserProgression>& progression) = 0;
    virtual void OnGetFriendProgressionError() = 0;
};

class IStarLevelUserProgressionManager : public IBaseManager
{
public:
    // Answers through the listener: at once from a valid cache, else after the backend's answer.
    virtual void GetUserProgression(int firstLevel, int lastLevel) = 0;
};

class CStarLevelUserProgressionManager : public IStarLevelUserProgressionManager,
                                         private IAppStarLevelApiGetUserProgressionsResponseListener
{
public:
    static const char* const mCacheFileName;
    static constexpr int mFriendProgressionMaxSize = 150;
    static constexpr long long mCacheValidityTime = 21600;
    // No map shows more levels; a longer range is refused rather than walked level by level.
    static constexpr int mMaxRangeLength = 10000;

    // Loads the current user's cache, then listens to user changes and level progress.
    CStarLevelUserProgressionManager(Vedozorari::SRpcData& rpcData, Vedozorari::SApiInitData& init,
                                     Vedozorari::IPersistenceManager& persistence,
                                     Vedozorari::ICoreUserIdProvider& users, Vedozorari::ITimeProvider& time,
                                     IStarLevelUserProgressionManagerListener& listener);
    ~CStarLevelUserProgressionManager() override;
    CStarLevelUserProgressionManager(const CStarLevelUserProgressionManager&) = delete;
    CStarLevelUserProgressionManager& operator=(const CStarLevelUserProgressionManager&) = delete;

    void Initialize() override {}
    void GetUserProgression(int firstLevel, int lastLevel) override;

    const CUserProgression& GetLocalProgression() const { return localProgression; }
    long long GetCacheExpireTime() const { return cacheExpireTime; }
    const CVector<int>& GetCachedLevelIds() const { return cachedLevelIds; }
    // The friends cached at one level, in arrival order.
    CVector<CUserProgression> GetCachedProgressions(int levelId) const;

private:
    typedef CHashMap<int, CVector<CUserProgression>> CProgressionCache;

    void onGetUserProgressionsSuccess(int requestId, const AppUserProgressionDto& result) override;
    void onGetUserProgressionsFailed(int requestId, const Vedozorari::SRpcError& error) override;

    bool OnInternalStateChanged(const SInternalStateChangedContent& content);
    bool OnStarLevelUpdated(int levelId);

    bool IsCached(int firstLevel, int lastLevel) const;
    CVector<CUserProgression> BuildList(long long firstLevel, long long lastLevel) const;
    void UpdateCache(const CVector<AppUserProgressionEntryDto>& entries);
    // Without save, the caller saves the cache once when it is done with it.
    void AdvanceLocalProgression(long long levelId, long long userId, long long timestamp, bool save = true);
    void Clear();
    void LoadCache();
    void SaveCache() const;

    static unsigned long IdentityHash(int key) { return static_cast<unsigned long>(static_cast<unsigned int>(key)); }

    Vedozorari::SRpcData& rpcData;
    AppStarLevelApi api;
    Vedozorari::ICoreUserIdProvider& users;
    Vedozorari::IPersistenceManager& persistence;
    Vedozorari::ITimeProvider& time;
    IStarLevelUserProgressionManagerListener& listener;
    // Request id to the {first, last} level asked for.
    std::map<int, std::pair<int, int>> requests;
    CProgressionCache cache;
    CUserProgression localProgression;
    // Seconds since 1970.
    long long cacheExpireTime = 0;
    CVector<int> cachedLevelIds;
};
} // namespace Derar
