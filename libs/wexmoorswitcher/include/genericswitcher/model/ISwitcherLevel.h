#pragma once
// The level as the match-3 context reads it. It never changes once made; the progress towards
// its item targets lives in the progress model.

#include "core/base/SP.h"
#include "core/containers/CVector.h"

namespace GenericSwitcher
{
class GameModeEnum;
class ISwitcherGameModeConfiguration;
class ItemTarget;
class SpawnableBoardObject;
class TileCoordinates;

class ISwitcherLevel
{
public:
    virtual ~ISwitcherLevel() {}

    virtual bool HasItemTargetWithTypeId(unsigned int typeId) const = 0;
    virtual unsigned int GetId() const = 0;
    virtual unsigned int GetEpisodeId() const = 0;
    virtual unsigned int GetNumberOfTurns() const = 0;
    virtual const CVector<unsigned int>& GetScoreTargets() const = 0;
    virtual const CVector<SP<ItemTarget>>& GetItemTargets() const = 0;
    // One entry per cell in row-major order, each the entity types standing there.
    virtual const CVector<CVector<unsigned int>>& GetBoardState() const = 0;
    virtual const CVector<SP<const SpawnableBoardObject>>& GetSpawnableBoardObjects() const = 0;
    // Null for a mode nobody knows.
    virtual const GameModeEnum* GetGameMode() const = 0;
    virtual const SP<const ISwitcherGameModeConfiguration>& GetGameModeConfiguration() const = 0;
    virtual const CVector<CVector<TileCoordinates>>& GetTunnels() const = 0;
};
} // namespace GenericSwitcher
