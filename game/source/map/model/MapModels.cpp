/*
 * Searches and updates the map's levels and boosters by id, and copies collection data into the
 * map's own descriptions. Lookups walk the list and answer with an empty pointer when nothing
 * matches, so callers must test the result.
 */
#include "map/model/MapBoostersModel.h"
#include "map/model/MapCollectionsModel.h"
#include "map/model/MapLevelsModel.h"
#include "map/model/dto/MapCollectionDescriptionDTO.h"

SP<MapLevel> MapLevelsModel::GetLevel(unsigned int id) const
{
    for (const SP<MapLevel>& level : levels)
    {
        if (level && level->GetId() == id)
            return level;
    }
    return SP<MapLevel>();
}

SP<MapLevel> MapLevelsModel::GetLastUnlockedLevel() const
{
    // Position in the list decides, not the id: with levels 1 and 2 open and 3 locked, the search
    // starts at 3 and returns 2.
    for (int i = levels.GetSize() - 1; i >= 0; --i)
    {
        if (levels[i] && !levels[i]->IsLocked())
            return levels[i];
    }
    return SP<MapLevel>();
}

void MapLevelsModel::Replace(const SP<MapLevel>& level)
{
    if (!level)
        return;
    for (SP<MapLevel>& held : levels)
    {
        if (held && held->GetId() == level->GetId())
        {
            // The new level takes the old one's place, which keeps the order GetLastUnlockedLevel
            // relies on. Pointers handed out earlier still refer to the old object.
            held = level;
            return;
        }
    }
    // An unknown id goes to the end, where GetLastUnlockedLevel looks first.
    levels.PushBack(level);
}

SP<MapBooster> MapBoostersModel::GetBoosterById(unsigned int id) const
{
    for (const SP<MapBooster>& booster : boosters)
    {
        if (booster && booster->boosterTypeId == id)
            return booster;
    }
    return SP<MapBooster>();
}

MapCollectionDescription::MapCollectionDescription(const MapCollectionDescriptionDTO& collection)
    : collectionId(collection.collectionId)
    , isComplete(collection.isComplete)
    , isRewardActivated(collection.isRewardActivated)
{
    for (const SP<MapCollectibleDescriptionDTO>& collectible : collection.collectibles)
    {
        if (collectible)
            collectibles.PushBack(SP<MapCollectibleDescription>(
                new MapCollectibleDescription(collectible->collectibleId, collectible->name, collectible->levelId)));
    }
    for (const SP<MapCollectionRewardDescriptionDTO>& reward : collection.rewards)
    {
        if (reward)
            rewards.PushBack(SP<MapCollectionRewardDescription>(
                new MapCollectionRewardDescription(reward->itemTypeId, reward->amount)));
    }
}
