#pragma once
// The level of a played board: a copy of the data object the shell handed over, with its own
// item targets and spawnable objects.

#include "genericswitcher/entity/TileCoordinates.h"
#include "genericswitcher/model/ISwitcherLevel.h"

namespace Robotlegs
{
class ServiceLocator;
}

namespace GenericSwitcher
{
class SwitcherLevelDTO;

class SwitcherLevel : public ISwitcherLevel
{
public:
    // The locator is not used; the level needs nothing but its data object.
    SwitcherLevel(Robotlegs::ServiceLocator& locator, const SwitcherLevelDTO& level);
    ~SwitcherLevel() override;
    SwitcherLevel(const SwitcherLevel&) = delete;
    SwitcherLevel& operator=(const SwitcherLevel&) = delete;

    bool HasItemTargetWithTypeId(unsigned int typeId) const override;
    unsigned int GetId() const override { return id; }
    unsigned int GetEpisodeId() const override { return episodeId; }
    unsigned int GetNumberOfTurns() const override { return numberOfTurns; }
    const CVector<unsigned int>& GetScoreTargets() const override { return scoreTargets; }
    const CVector<SP<ItemTarget>>& GetItemTargets() const override { return itemTargets; }
    const CVector<CVector<unsigned int>>& GetBoardState() const override { return boardState; }
    const CVector<SP<const SpawnableBoardObject>>& GetSpawnableBoardObjects() const override
    {
        return spawnableBoardObjects;
    }
    const GameModeEnum* GetGameMode() const override { return gameMode; }
    const SP<const ISwitcherGameModeConfiguration>& GetGameModeConfiguration() const override
    {
        return gameModeConfiguration;
    }
    const CVector<CVector<TileCoordinates>>& GetTunnels() const override { return tunnels; }

private:
    unsigned int id;
    unsigned int episodeId;
    unsigned int numberOfTurns;
    CVector<SP<const SpawnableBoardObject>> spawnableBoardObjects;
    CVector<unsigned int> scoreTargets;
    CVector<SP<ItemTarget>> itemTargets;
    CVector<CVector<unsigned int>> boardState;
    const GameModeEnum* gameMode;
    SP<const ISwitcherGameModeConfiguration> gameModeConfiguration;
    CVector<CVector<TileCoordinates>> tunnels;
};
} // namespace GenericSwitcher
