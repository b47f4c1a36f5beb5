#pragma once
// Which collections have their reward activated, by collection id.

#include "core/containers/CHashMap.h"

class CollectionModel
{
public:
    CollectionModel() : rewardActivated(&IdentityHash, 20, true) {}

    // False for a collection never entered.
    bool IsCollectionRewardActivated(unsigned int collectionId) const
    {
        const bool* activated = rewardActivated.Get(collectionId);
        return activated != nullptr && *activated;
    }
    void SetCollectionRewardActivated(unsigned int collectionId, bool activated)
    {
        rewardActivated.Set(collectionId, activated);
    }

private:
    static unsigned long IdentityHash(unsigned int key) { return key; }

    CHashMap<unsigned int, bool> rewardActivated;
};
