/*
 * Answers the level interface from public fields that the caller may change at any time. The
 * constructor and the two Add methods append to those lists, and the getters hand them out by
 * reference, so a later edit shows through a reference already taken. Such a reference must not
 * outlive the stub.
 */
#pragma once
// A level as the board reads it, for tests, fuzz targets and benchmarks: crops of colours
// 1..N spawn with one weight, the turns are fixed, and no score target, board state, mode or
// tunnel is set unless the caller fills them in.

#include "genericswitcher/entity/TileCoordinates.h"
#include "genericswitcher/model/GameModeEnum.h"
#include "genericswitcher/model/ISwitcherGameModeConfiguration.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/ItemTarget.h"
#include "genericswitcher/model/SpawnableBoardObject.h"

class StubSwitcherLevel : public GenericSwitcher::ISwitcherLevel
{
public:
    StubSwitcherLevel(unsigned int numberOfColours, unsigned int weight, unsigned int turns) : turns(turns)
    {
        // Type ids start at 1 and include the bound: 3 colours give types 1, 2 and 3, and 0
        // colours leave the list empty.
        for (unsigned int colour = 1; colour <= numberOfColours; ++colour)
            AddSpawnable(colour, weight);
    }

    bool HasItemTargetWithTypeId(unsigned int typeId) const override
    {
        // A linear search by type alone; the amount plays no part, and an empty list gives false.
        for (const SP<GenericSwitcher::ItemTarget>& target : itemTargets)
        {
            if (static_cast<unsigned int>(target->GetTypeId()) == typeId)
                return true;
        }
        return false;
    }
    unsigned int GetId() const override { return 1; }
    unsigned int GetEpisodeId() const override { return 1; }
    unsigned int GetNumberOfTurns() const override { return turns; }
    const CVector<unsigned int>& GetScoreTargets() const override { return scoreTargets; }
    const CVector<SP<GenericSwitcher::ItemTarget>>& GetItemTargets() const override { return itemTargets; }
    const CVector<CVector<unsigned int>>& GetBoardState() const override { return boardState; }
    const CVector<SP<const GenericSwitcher::SpawnableBoardObject>>& GetSpawnableBoardObjects() const override
    {
        return spawnables;
    }
    // Stays null even when a configuration is filled in, since no field backs it.
    const GenericSwitcher::GameModeEnum* GetGameMode() const override { return nullptr; }
    const SP<const GenericSwitcher::ISwitcherGameModeConfiguration>& GetGameModeConfiguration() const override
    {
        return configuration;
    }
    const CVector<CVector<GenericSwitcher::TileCoordinates>>& GetTunnels() const override { return tunnels; }

    // Appends without looking for the type: after a start with 4 colours, adding type 2 again
    // leaves five entries, two of them for type 2.
    void AddSpawnable(unsigned int typeId, unsigned int weight, unsigned int minimum = 0, unsigned int maximum = 0)
    {
        spawnables.PushBack(SP<const GenericSwitcher::SpawnableBoardObject>(
            new GenericSwitcher::SpawnableBoardObject(typeId, weight, minimum, maximum)));
    }
    void AddItemTarget(int typeId, unsigned int amount)
    {
        itemTargets.PushBack(SP<GenericSwitcher::ItemTarget>(new GenericSwitcher::ItemTarget(typeId, amount)));
    }

    unsigned int turns;
    CVector<unsigned int> scoreTargets;
    CVector<SP<GenericSwitcher::ItemTarget>> itemTargets;
    CVector<CVector<unsigned int>> boardState;
    // StubBoardWorld::Clear empties this list and the constructor's colours do not come back, so
    // the next game must add its own.
    CVector<SP<const GenericSwitcher::SpawnableBoardObject>> spawnables;
    SP<const GenericSwitcher::ISwitcherGameModeConfiguration> configuration;
    CVector<CVector<GenericSwitcher::TileCoordinates>> tunnels;
};
