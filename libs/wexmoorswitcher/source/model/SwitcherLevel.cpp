/*
 * Builds a level from its DTO: plain values are taken over in the initializer list, while
 * spawnable items and item targets are turned into objects of the level's own. The DTO must be
 * complete before, since it is read only in the constructor.
 */
#include "genericswitcher/model/SwitcherLevel.h"

#include "genericswitcher/model/ItemTarget.h"
#include "genericswitcher/model/SpawnableBoardObject.h"
#include "genericswitcher/model/SwitcherItemTargetDTO.h"
#include "genericswitcher/model/SwitcherLevelDTO.h"
#include "genericswitcher/model/SwitcherSpawnableItemDTO.h"

namespace GenericSwitcher
{
SwitcherLevel::SwitcherLevel(Robotlegs::ServiceLocator&, const SwitcherLevelDTO& level)
    : id(level.GetId())
    , episodeId(level.GetEpisodeId())
    , numberOfTurns(level.GetNumberOfTurns())
    , scoreTargets(level.GetScoreTargets())
    , boardState(level.GetBoardState())
    , gameMode(level.GetGameMode())
    , gameModeConfiguration(level.GetGameModeConfiguration())
    , tunnels(level.GetTunnels())
{
    for (const SP<const SwitcherSpawnableItemDTO>& item : level.GetSpawnableItems())
    {
        // Null entries are skipped, so both lists hold non-null pointers and may be shorter than
        // the DTO's.
        if (item)
            spawnableBoardObjects.PushBack(SP<const SpawnableBoardObject>(new SpawnableBoardObject(*item)));
    }
    for (const SP<const SwitcherItemTargetDTO>& target : level.GetItemTargets())
    {
        if (target)
            itemTargets.PushBack(
                SP<ItemTarget>(new ItemTarget(static_cast<int>(target->GetTypeId()), target->GetAmount())));
    }
}

SwitcherLevel::~SwitcherLevel() {}

bool SwitcherLevel::HasItemTargetWithTypeId(unsigned int typeId) const
{
    for (const SP<ItemTarget>& target : itemTargets)
    {
        // The constructor cast the id to int; casting back to unsigned makes ids above INT_MAX
        // compare equal again.
        if (static_cast<unsigned int>(target->GetTypeId()) == typeId)
            return true;
    }
    return false;
}
} // namespace GenericSwitcher
