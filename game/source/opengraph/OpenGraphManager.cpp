/*
 * Turns game events into publisher calls, one for each kind of story: a completed level, a given
 * life, a passed friend, a beaten friend and a high score. Each method packs its arguments into
 * the matching DTO and hands it over with the shared rpcData and this object as the last argument.
 * No state changes between calls, so they can come in any order.
 */
#include "opengraph/OpenGraphManager.h"

#include "core/strings/qvString.h"
#include "vedozorari-common/rpc/RpcJson.h"

namespace
{
// Episode ids arrive as strings but the DTOs take them as numbers, so both methods that send an
// episode convert it here.
int EpisodeNumber(const CString& episodeId) { return qvAtoi(Vedozorari::RpcJson::Text(episodeId)); }
} // namespace

OpenGraphManager::OpenGraphManager(const Vedozorari::SRpcData& rpcData, Vedozorari::SApiInitData& apiInitData)
    : rpcData(rpcData), publisher(apiInitData)
{
}

void OpenGraphManager::PublishOpenGraphCompletedLevel(const CString& episodeId, unsigned int levelId, int score,
                                                      int stars)
{
    publisher.publishCompletedLevel(
        rpcData, AppCompletedLevelDto(EpisodeNumber(episodeId), static_cast<int>(levelId), score, stars), *this);
}

void OpenGraphManager::PublishOpenGraphGaveLife(const CString& facebookId)
{
    publisher.publishGaveLife(rpcData, AppGaveLifeDto(Vedozorari::RpcJson::Text(facebookId)), *this);
}

void OpenGraphManager::PublishOpenGraphPassFriend(CVector<CString>& facebookIds, unsigned int levelId)
{
    publisher.publishPassFriend(rpcData, AppFriendPassedDto(facebookIds, static_cast<int>(levelId)), *this);
}

void OpenGraphManager::PublishOpenGraphFriendBeaten(CVector<CString>& facebookIds, unsigned int levelId)
{
    publisher.publishFriendBeaten(rpcData, AppBeatenFriendDto(facebookIds, static_cast<int>(levelId)), *this);
}

// The scores are widened to long long, which holds every unsigned value without a change of sign.
void OpenGraphManager::PublishOpenGraphHighScore(unsigned int oldScore, unsigned int newScore, const CString& episodeId,
                                                 unsigned int levelId)
{
    publisher.publishHighScore(rpcData,
                               AppHighScoreDto(static_cast<long long>(oldScore), static_cast<long long>(newScore),
                                               EpisodeNumber(episodeId), static_cast<int>(levelId)),
                               *this);
}
