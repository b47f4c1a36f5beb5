/*
 * Carries one collection to the map as plain public fields, set through the constructors without
 * any checks. The map's MapCollectionDescription is constructed from it.
 */
#pragma once
// One collection as the map shows it: its collectibles, its rewards and how far it is.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "map/model/dto/MapLevelDTO.h"

class MapCollectionRewardDescriptionDTO
{
public:
    MapCollectionRewardDescriptionDTO(unsigned int itemTypeId, unsigned int amount)
        : itemTypeId(itemTypeId), amount(amount)
    {
    }

    unsigned int itemTypeId;
    unsigned int amount;
};

class MapCollectionDescriptionDTO
{
public:
    // Copies both lists, but their elements are SPs, so the collectible and reward objects
    // themselves are not duplicated.
    MapCollectionDescriptionDTO(unsigned int collectionId,
                                const CVector<SP<MapCollectibleDescriptionDTO>>& collectibles,
                                const CVector<SP<MapCollectionRewardDescriptionDTO>>& rewards, bool isComplete,
                                bool isRewardActivated)
        : collectionId(collectionId)
        , collectibles(collectibles)
        , rewards(rewards)
        , isComplete(isComplete)
        , isRewardActivated(isRewardActivated)
    {
    }

    unsigned int collectionId;
    CVector<SP<MapCollectibleDescriptionDTO>> collectibles;
    CVector<SP<MapCollectionRewardDescriptionDTO>> rewards;
    // Supplied by whoever builds the object, not worked out from the collectibles; changing that
    // list later leaves it as it was.
    bool isComplete;
    bool isRewardActivated;
};
