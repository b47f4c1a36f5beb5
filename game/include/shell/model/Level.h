#pragma once
// The shell's view of one level: the player's progress as the star-level service knows it (lock,
// best score, stars, unlock time, the friends' toplist, the stars' score targets) joined with
// the level's description (moves, pieces, targets, board, game mode and its settings).

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "derar/starlevel/AppToplistDto.h"
#include "shell/model/level/GameModeConfigurations.h"
#include "shell/model/level/LevelDescriptionItems.h"

namespace GenericSwitcher
{
class GameModeEnum;
}

class Level
{
public:
    // A level known only by its id: unlocked, unplayed, without a description.
    explicit Level(unsigned int id) : id(id) {}
    Level(unsigned int id, const CString& episodeId, bool locked, const CVector<unsigned int>& scoreTargets,
          unsigned int score, unsigned int numberOfStars, const SP<Derar::AppToplistDto>& toplist, long long unlockTime)
        : id(id)
        , episodeId(episodeId)
        , locked(locked)
        , score(score)
        , numberOfStars(numberOfStars)
        , scoreTargets(scoreTargets)
        , toplist(toplist)
        , unlockTime(unlockTime)
    {
    }

    unsigned int GetId() const { return id; }
    const CString& GetEpisosdeId() const { return episodeId; }
    bool IsLocked() const { return locked; }
    void SetIsLocked(bool value) { locked = value; }
    unsigned int GetScore() const { return score; }
    void SetScore(unsigned int value) { score = value; }
    unsigned int GetNumberOfStars() const { return numberOfStars; }
    void SetNumberOfStars(unsigned int value) { numberOfStars = value; }
    const CVector<unsigned int>& GetScoreTargets() const { return scoreTargets; }
    unsigned int GetNumberOfTurns() const { return numberOfTurns; }
    void SetNumberOfTurns(unsigned int value) { numberOfTurns = value; }
    const CVector<SP<SpawnableItemDTO>>& GetSpawnableItems() const { return spawnableItems; }
    void SetSpawnableItems(const CVector<SP<SpawnableItemDTO>>& value) { spawnableItems = value; }
    const CVector<SP<ItemTargetDTO>>& GetItemTargets() const { return itemTargets; }
    void SetItemTargets(const CVector<SP<ItemTargetDTO>>& value) { itemTargets = value; }
    const CVector<CVector<unsigned int>>& GetBoardState() const { return boardState; }
    void SetBoardState(const CVector<CVector<unsigned int>>& value) { boardState = value; }
    SP<Derar::AppToplistDto> GetToplist() const { return toplist; }
    void SetToplist(const SP<Derar::AppToplistDto>& value) { toplist = value; }
    const GenericSwitcher::GameModeEnum* GetGameMode() const { return gameMode; }
    void SetGameMode(const GenericSwitcher::GameModeEnum* value) { gameMode = value; }
    SP<IGameModeConfiguration> GetGameModeConfiguration() const { return gameModeConfiguration; }
    void SetGameModeConfiguration(const SP<IGameModeConfiguration>& value) { gameModeConfiguration = value; }
    unsigned int GetSuggestedBoosterId() const { return suggestedBoosterId; }
    void SetSuggestedBoosterId(unsigned int value) { suggestedBoosterId = value; }
    unsigned int GetStealTypeId() const { return stealTypeId; }
    void SetStealTypeId(unsigned int value) { stealTypeId = value; }
    unsigned int GetContextualBoosterId() const { return contextualBoosterId; }
    void SetContextualBoosterId(unsigned int value) { contextualBoosterId = value; }
    long long GetUnlockTime() const { return unlockTime; }
    void SetUnlockTime(long long value) { unlockTime = value; }

private:
    unsigned int id;
    CString episodeId;
    bool locked = false;
    unsigned int score = 0;
    unsigned int numberOfStars = 0;
    CVector<unsigned int> scoreTargets;
    unsigned int numberOfTurns = 0;
    CVector<SP<SpawnableItemDTO>> spawnableItems;
    CVector<SP<ItemTargetDTO>> itemTargets;
    CVector<CVector<unsigned int>> boardState;
    SP<Derar::AppToplistDto> toplist;
    const GenericSwitcher::GameModeEnum* gameMode = nullptr;
    SP<IGameModeConfiguration> gameModeConfiguration;
    unsigned int suggestedBoosterId = 0;
    unsigned int stealTypeId = 0;
    unsigned int contextualBoosterId = 0;
    long long unlockTime = 0;
};
