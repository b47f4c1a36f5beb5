#pragma once
// A collection level's settings for the board: the collectibles it rewards, one per star in
// order, and the ids of those the player already owns.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/model/ISwitcherGameModeConfiguration.h"
#include "switcher/model/GrellSwitcherCollectibleDescriptionDTO.h"

class GrellCollectionSwitcherGameModeConfigurationDTO : public GenericSwitcher::ISwitcherGameModeConfiguration
{
public:
    GrellCollectionSwitcherGameModeConfigurationDTO(
        const CVector<SP<GrellSwitcherCollectibleDescriptionDTO>>& collectibleDescriptions,
        const CVector<unsigned int>& ownedCollectibleIds)
        : collectibleDescriptions(collectibleDescriptions), ownedCollectibleIds(ownedCollectibleIds)
    {
    }

    const CVector<SP<GrellSwitcherCollectibleDescriptionDTO>>& GetCollectibleDescriptions() const
    {
        return collectibleDescriptions;
    }
    const CVector<unsigned int>& GetOwnedCollectibleIds() const { return ownedCollectibleIds; }
    bool IsOwned(unsigned int id) const
    {
        for (unsigned int owned : ownedCollectibleIds)
        {
            if (owned == id)
                return true;
        }
        return false;
    }

private:
    CVector<SP<GrellSwitcherCollectibleDescriptionDTO>> collectibleDescriptions;
    CVector<unsigned int> ownedCollectibleIds;
};
