#pragma once
// Switches the screen to a new level map built from the shell's state: the levels, where the
// player stands, what happened since the map was last shown, the collaborations, boosters and
// collectibles, and the shell services the map borrows. A new map is built on every run.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "shell/controller/ChangeToModuleCommand.h"

class Level;
class MapStartupParameters;

class ChangeToMapCommand : public ChangeToModuleCommand
{
public:
    explicit ChangeToMapCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

    SP<MapStartupParameters> CreateStartupParameters();
    // The decimal episode number of the first level with the id; 0 when none has it.
    static unsigned int GetEpisodeIdWithLevelId(const CVector<SP<Level>>& levels, unsigned int levelId);
};
