/*
 * Gathers the data of one level in a single object. The values are stored as given, except the
 * item targets, which are filtered on the way in.
 */
#include "genericswitcher/model/SwitcherLevelDTO.h"

#include "genericswitcher/model/SwitcherItemTargetDTO.h"

namespace GenericSwitcher
{
SwitcherLevelDTO::SwitcherLevelDTO(unsigned int id, unsigned int episodeId, unsigned int numberOfTurns,
                                   const CVector<SP<const SwitcherSpawnableItemDTO>>& spawnableItems,
                                   const CVector<unsigned int>& scoreTargets,
                                   const CVector<SP<const SwitcherItemTargetDTO>>& itemTargets,
                                   const CVector<CVector<unsigned int>>& boardState, const GameModeEnum* gameMode,
                                   const SP<const ISwitcherGameModeConfiguration>& gameModeConfiguration,
                                   const CVector<CVector<TileCoordinates>>& tunnels)
    : id(id)
    , episodeId(episodeId)
    , numberOfTurns(numberOfTurns)
    , spawnableItems(spawnableItems)
    , scoreTargets(scoreTargets)
    , boardState(boardState)
    , gameMode(gameMode)
    , gameModeConfiguration(gameModeConfiguration)
    , tunnels(tunnels)
{
    // The parameter hides the member of the same name, so the member is reached through this->.
    for (const SP<const SwitcherItemTargetDTO>& target : itemTargets)
    {
        // Targets that are null or ask for nothing are left out: of amounts 5, 0 and 3 only the
        // first and last are kept, in that order. A SwitcherLevel built from this therefore
        // reports no target for the dropped type id.
        if (target && target->GetAmount() != 0)
            this->itemTargets.PushBack(target);
    }
}
} // namespace GenericSwitcher
