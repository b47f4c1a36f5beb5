#pragma once
// A level as the shell hands it to the match-3 context: filled once through the constructor
// and read through getters.
//
// The board state has one entry per cell in row-major order (entry i is column i mod columns,
// row i div columns, with the board's own column count); each entry lists the entity types
// standing in that cell in creation order, 0 standing for nothing. A shorter list leaves the
// remaining cells to the board generator.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/entity/TileCoordinates.h"

namespace GenericSwitcher
{
class GameModeEnum;
class ISwitcherGameModeConfiguration;
class SwitcherItemTargetDTO;
class SwitcherSpawnableItemDTO;

class SwitcherLevelDTO
{
public:
    // Item targets of amount 0 are dropped here, so they never reach the level.
    SwitcherLevelDTO(unsigned int id, unsigned int episodeId, unsigned int numberOfTurns,
                     const CVector<SP<const SwitcherSpawnableItemDTO>>& spawnableItems,
                     const CVector<unsigned int>& scoreTargets,
                     const CVector<SP<const SwitcherItemTargetDTO>>& itemTargets,
                     const CVector<CVector<unsigned int>>& boardState, const GameModeEnum* gameMode,
                     const SP<const ISwitcherGameModeConfiguration>& gameModeConfiguration,
                     const CVector<CVector<TileCoordinates>>& tunnels);

    unsigned int GetId() const { return id; }
    unsigned int GetEpisodeId() const { return episodeId; }
    unsigned int GetNumberOfTurns() const { return numberOfTurns; }
    const CVector<SP<const SwitcherSpawnableItemDTO>>& GetSpawnableItems() const { return spawnableItems; }
    const CVector<unsigned int>& GetScoreTargets() const { return scoreTargets; }
    const CVector<SP<const SwitcherItemTargetDTO>>& GetItemTargets() const { return itemTargets; }
    const CVector<CVector<unsigned int>>& GetBoardState() const { return boardState; }
    // Null for a mode nobody knows.
    const GameModeEnum* GetGameMode() const { return gameMode; }
    const SP<const ISwitcherGameModeConfiguration>& GetGameModeConfiguration() const { return gameModeConfiguration; }
    // Carried for the board; not played.
    const CVector<CVector<TileCoordinates>>& GetTunnels() const { return tunnels; }

private:
    unsigned int id;
    unsigned int episodeId;
    unsigned int numberOfTurns;
    CVector<SP<const SwitcherSpawnableItemDTO>> spawnableItems;
    CVector<unsigned int> scoreTargets;
    CVector<SP<const SwitcherItemTargetDTO>> itemTargets;
    CVector<CVector<unsigned int>> boardState;
    const GameModeEnum* gameMode;
    SP<const ISwitcherGameModeConfiguration> gameModeConfiguration;
    CVector<CVector<TileCoordinates>> tunnels;
};
} // namespace GenericSwitcher
