#pragma once
// The collectibles a collection level rewards, with their names, and the collectibles the
// player owns already.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "genericswitcher/model/ISwitcherGameModeConfiguration.h"

class GrellSwitcherCollectibleDescriptionDTO
{
public:
    GrellSwitcherCollectibleDescriptionDTO(unsigned int collectibleId, const CString& name)
        : collectibleId(collectibleId), name(name)
    {
    }
    unsigned int collectibleId;
    CString name;
};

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

private:
    CVector<SP<GrellSwitcherCollectibleDescriptionDTO>> collectibleDescriptions;
    CVector<unsigned int> ownedCollectibleIds;
};
