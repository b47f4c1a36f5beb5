/*
 * Reports the start and end of a level round through the API, adding the sign-in source, user,
 * flavour and install id from providers that may be null. start must come before end: it notes the
 * time that end sends along with the result, and one start allows one reported end.
 */
#include "derar/gameround/CStarLevelGameRoundManager.h"

#include "core/base/CLog.h"
#include "vedozorari/connection/SignIn.h"
#include "vedozorari/install/CVornAppStartupManager.h"
#include "vedozorari/install/ITimeProvider.h"

namespace Derar
{
CStarLevelGameRoundManager::CStarLevelGameRoundManager(Vedozorari::SRpcData& rpcData, Vedozorari::SApiInitData& init,
                                                       Vedozorari::ISignInSourceProvider* sources,
                                                       Vedozorari::ICoreUserIdProvider* users,
                                                       Vedozorari::IInstallIdProvider* installIds,
                                                       Vedozorari::CClientFlavourProvider* flavours,
                                                       Vedozorari::ITimeProvider& time)
    : rpcData(rpcData)
    , sources(sources)
    , users(users)
    , installIds(installIds)
    , flavours(flavours)
    , time(time)
    , api(init)
{
}

// A missing provider reports what a player who never signed in would send.
int CStarLevelGameRoundManager::SignInSource() const
{
    return sources != nullptr ? sources->GetSignInSource() : Vedozorari::SIGN_IN_SOURCE_UNKNOWN;
}

long long CStarLevelGameRoundManager::CoreUserId() const { return users != nullptr ? users->GetCoreUserId() : 0; }

long long CStarLevelGameRoundManager::ClientFlavour() const
{
    return flavours != nullptr ? flavours->GetClientFlavour() : 0;
}

// Covers both a missing provider and a provider that returns null, so the API calls get a valid
// string.
const char* CStarLevelGameRoundManager::InstallId() const
{
    const char* id = installIds != nullptr ? installIds->GetInstallId() : nullptr;
    return id != nullptr ? id : "";
}

void CStarLevelGameRoundManager::start(int levelId, long long value)
{
    // A second start without an end overwrites this time, so the next end belongs to the latest
    // round.
    roundStartTime = time.GetSecsSince1970();
    roundRunning = true;
    // The time goes in twice, as the moment of the call and as the start of the round. For a round
    // from 1000 to 1090, endGame later gets 1090 and 1000 in these places.
    api.startGame(rpcData, SignInSource(), CoreUserId(), ClientFlavour(), InstallId(), roundStartTime, levelId,
                  roundStartTime, value);
}

void CStarLevelGameRoundManager::end(int levelId, int score, int stars, int reason, const char* details)
{
    // A level whose board could not be made ends without having started: its end would carry
    // the previous round's start and report a round the backend never heard begin.
    if (!roundRunning)
    {
        CLog::Warning("Game rounds: level %d ended without a round running; the end is not reported", levelId);
        return;
    }
    // Cleared before the report, so a repeated end for the same round stops at the check above.
    roundRunning = false;
    const long long now = time.GetSecsSince1970();
    api.endGame(rpcData, SignInSource(), CoreUserId(), ClientFlavour(), InstallId(), now, levelId, roundStartTime,
                score, stars, reason, details != nullptr ? details : "");
}
} // namespace Derar
