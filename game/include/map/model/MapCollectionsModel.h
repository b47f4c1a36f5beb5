/*
 * Holds the map's own list of collections. Each MapCollectionDescription is built from a
 * MapCollectionDescriptionDTO and offers only getters, so new progress arrives as a new
 * description, not as a change to an old one. The model keeps them in the order they were added,
 * and a full refresh is Clear followed by one Add per collection.
 */
#pragma once
// The collections the map shows: their collectibles, rewards and progress.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "map/model/MapLevel.h"

class MapCollectionDescriptionDTO;

class MapCollectionRewardDescription
{
public:
    MapCollectionRewardDescription(unsigned int itemTypeId, unsigned int amount)
        : itemTypeId(itemTypeId), amount(amount)
    {
    }

    unsigned int GetItemTypeId() const { return itemTypeId; }
    unsigned int GetAmount() const { return amount; }

private:
    unsigned int itemTypeId;
    unsigned int amount;
};

class MapCollectionDescription
{
public:
    explicit MapCollectionDescription(const MapCollectionDescriptionDTO& collection);

    unsigned int GetCollectionId() const { return collectionId; }
    const CVector<SP<MapCollectibleDescription>>& GetCollectibles() const { return collectibles; }
    const CVector<SP<MapCollectionRewardDescription>>& GetRewards() const { return rewards; }
    bool IsComplete() const { return isComplete; }
    bool IsRewardActivated() const { return isRewardActivated; }

private:
    unsigned int collectionId;
    CVector<SP<MapCollectibleDescription>> collectibles;
    CVector<SP<MapCollectionRewardDescription>> rewards;
    bool isComplete;
    bool isRewardActivated;
};

class MapCollectionsModel
{
public:
    const CVector<SP<MapCollectionDescription>>& GetCollections() const { return collections; }
    // GetCollections returns a reference to this member, so a caller still holding it sees the
    // list become empty.
    void Clear() { collections = CVector<SP<MapCollectionDescription>>(); }
    // Appends without comparing ids: adding collection 3 twice lists it twice.
    void Add(const SP<MapCollectionDescription>& collection) { collections.PushBack(collection); }

private:
    CVector<SP<MapCollectionDescription>> collections;
};
