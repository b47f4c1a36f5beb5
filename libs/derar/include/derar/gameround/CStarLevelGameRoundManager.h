#pragma once
// Reports the start and the end of every level attempt to the backend. Both reports go
// through the tracking log, so they are delivered later, also after a restart.

#include "derar/core/IDerar.h"
#include "derar/gameround/AppStarLevelGameRoundApi.h"

namespace Vedozorari
{
class CClientFlavourProvider;
class ICoreUserIdProvider;
class IInstallIdProvider;
class ISignInSourceProvider;
class ITimeProvider;
struct SApiInitData;
struct SRpcData;
} // namespace Vedozorari

namespace Derar
{
class IStarLevelGameRoundManager : public IBaseManager
{
public:
    virtual void start(int levelId, long long value) = 0;
    virtual void end(int levelId, int score, int stars, int reason, const char* details) = 0;
};

class CStarLevelGameRoundManager : public IStarLevelGameRoundManager
{
public:
    CStarLevelGameRoundManager(Vedozorari::SRpcData& rpcData, Vedozorari::SApiInitData& init,
                               Vedozorari::ISignInSourceProvider* sources, Vedozorari::ICoreUserIdProvider* users,
                               Vedozorari::IInstallIdProvider* installIds, Vedozorari::CClientFlavourProvider* flavours,
                               Vedozorari::ITimeProvider& time);
    CStarLevelGameRoundManager(const CStarLevelGameRoundManager&) = delete;
    CStarLevelGameRoundManager& operator=(const CStarLevelGameRoundManager&) = delete;

    void Initialize() override {}
    // value is whatever the caller wants recorded with the start (the game sends 0).
    void start(int levelId, long long value) override;
    void end(int levelId, int score, int stars, int reason, const char* details) override;

    long long GetRoundStartTime() const { return roundStartTime; }
    bool IsRoundRunning() const { return roundRunning; }

private:
    int SignInSource() const;
    long long CoreUserId() const;
    long long ClientFlavour() const;
    const char* InstallId() const;

    Vedozorari::SRpcData& rpcData;
    Vedozorari::ISignInSourceProvider* sources;
    Vedozorari::ICoreUserIdProvider* users;
    Vedozorari::IInstallIdProvider* installIds;
    Vedozorari::CClientFlavourProvider* flavours;
    Vedozorari::ITimeProvider& time;
    AppStarLevelGameRoundApi api;
    // Seconds since 1970; the end report carries it so the backend can tell the round's length.
    long long roundStartTime = 0;
    bool roundRunning = false;
};
} // namespace Derar
