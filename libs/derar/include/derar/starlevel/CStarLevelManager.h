#pragma once
// The player's result on every level: merges played rounds and the backend's copy, queues
// changed levels for upload in "pending-syncronizations.dat" (kept across restarts), keeps
// "level-progression.dat", and fetches, caches and stores the friends' toplist of a level.

#include "core/containers/CVector.h"
#include "derar/core/IDerar.h"
#include "derar/lock/IStarLevelSource.h"
#include "derar/starlevel/AppStarLevelApi.h"
#include "derar/starlevel/CStarLevel.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace Vedozorari
{
class CClientFlavourProvider;
class ICoreUserIdProvider;
class IInstallIdProvider;
class IPersistenceManager;
class ISignInSourceProvider;
class ITimeProvider;
struct SApiInitData;
struct SRpcData;
} // namespace Vedozorari

namespace Derar
{
class IStarLevelManagerListener
{
public:
    enum ESynchronizationEvent
    {
        SYNCHRONIZATION_STARTED = 0,
        SYNCHRONIZATION_COMPLETE = 1,
        SYNCHRONIZATION_FAILED = 2,
    };
    virtual ~IStarLevelManagerListener() {}
    virtual void OnLevelUnlocked(const CStarLevel& level) = 0;
    virtual void OnUsersBeaten(int levelId, const CVector<long long>& userIds) = 0;
    virtual void OnStarLevelSynchronizationEvent(ESynchronizationEvent event) = 0;
};

class IGetLevelToplistListener
{
public:
    virtual ~IGetLevelToplistListener() {}
    virtual void OnGetLevelToplist(const AppToplistDto& toplist) = 0;
};

class CStarLevelManager : public IBaseManager,
                          public IStarLevelSource,
                          private IAppStarLevelApiGetLevelsResponseListener,
                          private IAppStarLevelApiSynchronizeLevelsResponseListener,
                          private IAppStarLevelApiGetLevelToplistResponseListener
{
public:
    static const char* const mLevelsFileName;
    static const char* const mPendingFileName;
    static const char* const mToplistFileName;
    static const int TOPLIST_SIZE = 100;
    // A failed upload is sent again this long after it failed, without waiting for the next
    // level's result.
    static const int RETRY_SECONDS = 10;

    CStarLevelManager(Vedozorari::SRpcData& rpcData, const Vedozorari::SApiInitData& init,
                      const IStarLevelProvider& provider, const Vedozorari::IPersistenceManager& persistence,
                      Vedozorari::IInstallIdProvider& installIds, Vedozorari::ICoreUserIdProvider& users,
                      Vedozorari::ISignInSourceProvider& sources, Vedozorari::CClientFlavourProvider& flavours,
                      Vedozorari::ITimeProvider& time, IStarLevelManagerListener& listener);
    ~CStarLevelManager() override;
    CStarLevelManager(const CStarLevelManager&) = delete;
    CStarLevelManager& operator=(const CStarLevelManager&) = delete;

    void Initialize() override {}
    const CStarLevel* GetLevel(int id) const override;
    const CVector<CStarLevel>& GetLevels() const { return levels; }
    const CVector<CStarLevel>& GetPending() const { return pending; }
    const CVector<CStarLevelDefinition>& GetLevelDefinitions() const { return definitions; }
    void GetLevelToplist(int levelId, IGetLevelToplistListener& listener);
    bool UpdateLevel(int levelId, int score);
    int ResolveStars(int levelId, int score) const;
    void InvalidateLevelToplist(int levelId) { toplists.erase(levelId); }
    void InvalidateLevels();
    void WipeProgression(long long coreUserId);
    // Every frame: sends what a failed upload left pending once RETRY_SECONDS have passed.
    void Update();
    // The level results (id, score) of a user kept elsewhere with what they earned: a payout
    // is kept before the result it was earned by, and a run ended between the two left the
    // result there alone. Merged in at once and whenever another user's levels are read.
    using KeptResults = std::function<std::vector<std::pair<int, int>>(long long user)>;
    void SetKeptResults(KeptResults source);

private:
    struct SSynchronizeData
    {
        int requestId = 0;
        CVector<int> levelIds;
    };
    struct SToplistRequest
    {
        int levelId = 0;
        int requestId = 0;
        CVector<IGetLevelToplistListener*> listeners;
    };

    void onGetLevelsSuccess(int requestId, const CVector<AppStarLevelDto>& result) override;
    void onGetLevelsFailed(int requestId, const Vedozorari::SRpcError& error) override;
    void onSynchronizeLevelsSuccess(int requestId) override;
    void onSynchronizeLevelsFailed(int requestId, const Vedozorari::SRpcError& error) override;
    void onGetLevelToplistSuccess(int requestId, const AppToplistDto& result) override;
    void onGetLevelToplistFailed(int requestId, const Vedozorari::SRpcError& error) override;

    bool OnInternalStateChanged(const SInternalStateChangedContent& content);
    bool OnLockStateChanged(SLockStateChangedContent content);
    bool OnConnectionEstablished(SConnectionEstablishedContent& content);

    void ResetLevels();
    void LoadFiles();
    void RestoreKeptResults();
    CStarLevel* FindLevel(int id);
    bool ApplyUpdate(const CStarLevel& update);
    void Synchronize();
    void UpdatePlayerInToplist(int levelId, int score);
    CVector<CStarLevel> LoadLevels(const char* name, long long userId) const;
    void SaveLevels(const char* name, const CVector<CStarLevel>& list, long long userId) const;
    void SaveToplist(int levelId, const AppToplistDto& toplist) const;
    std::map<int, SToplistRequest>::iterator FindToplistRequest(int requestId);

    Vedozorari::SRpcData& rpcData;
    Vedozorari::IInstallIdProvider& installIds;
    Vedozorari::ICoreUserIdProvider& users;
    Vedozorari::ISignInSourceProvider& sources;
    Vedozorari::CClientFlavourProvider& flavours;
    Vedozorari::ITimeProvider& time;
    const IStarLevelProvider& provider;
    AppStarLevelApi api;
    CVector<CStarLevel> pending;
    std::map<int, AppToplistDto> toplists;
    CVector<CStarLevel> levels;
    CVector<CStarLevelDefinition> definitions;
    IStarLevelManagerListener& listener;
    std::map<int, SToplistRequest> toplistRequests;
    CVector<SSynchronizeData> synchronizations;
    // When the pending changes of a failed upload go again; 0 while none failed.
    long long retryAt = 0;
    const Vedozorari::IPersistenceManager& persistence;
    KeptResults keptResults;
};
} // namespace Derar
