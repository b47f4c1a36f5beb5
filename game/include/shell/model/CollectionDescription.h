/*
 * Holds one collection's needs and rewards as fixed data: both lists come in through the
 * constructor, and only const getters lead out.
 */
#pragma once
// One collection of the bundle: the collectibles it needs and the rewards for completing it.

#include "core/containers/CVector.h"

class CollectionDescription
{
public:
    struct SReward
    {
        unsigned int itemTypeId;
        unsigned int amount;
    };

    CollectionDescription(unsigned int id, const CVector<unsigned int>& requiredCollectibleIds,
                          const CVector<SReward>& rewards)
        : id(id), requiredCollectibleIds(requiredCollectibleIds), rewards(rewards)
    {
    }

    unsigned int GetId() const { return id; }
    // The reference points into this description, so it must not outlive it; the same holds for
    // GetRewards.
    const CVector<unsigned int>& GetRequiredCollectibleIds() const { return requiredCollectibleIds; }
    const CVector<SReward>& GetRewards() const { return rewards; }

private:
    unsigned int id;
    CVector<unsigned int> requiredCollectibleIds;
    CVector<SReward> rewards;
};
