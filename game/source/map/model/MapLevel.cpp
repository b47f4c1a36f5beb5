/*
 * Turns the level data delivered at startup into the objects the map works with. MapLevel's
 * constructor copies the plain values and builds the toplist, users and item targets, skipping
 * empty toplist entries. The game mode part is chosen by the runtime type of its data: a mapping
 * creates the matching configuration, which then fills itself through Init.
 */
#include "map/model/MapLevel.h"

#include "map/model/dto/MapLevelDTO.h"

#include <typeinfo>

namespace
{
// Registration and lookup must both go through this key. Equal types give equal hashes within one
// run, but the value may differ in the next, so it must not be stored.
unsigned long ClassKey(const std::type_info& type) { return static_cast<unsigned long>(type.hash_code()); }

int Smallest(int a, int b) { return a < b ? a : b; }
} // namespace

MapLevelUsers::MapLevelUsers(const MapLevelUsersDTO& users)
    : pictureUrls(users.pictureUrls), names(users.names), userIds(users.userIds), canSendLife(users.canSendLife)
{
}

int MapLevelUsers::GetNumberOfUsers() const
{
    // The shortest list decides, so an index below the result is valid in all four: 5 pictures, 5
    // names, 4 ids and 5 flags give 4.
    return Smallest(Smallest(pictureUrls.GetSize(), names.GetSize()),
                    Smallest(userIds.GetSize(), canSendLife.GetSize()));
}

MapToplist::MapToplist(const SP<MapToplistDTO>& toplist)
{
    if (!toplist)
        return;
    for (const SP<MapToplistEntryDTO>& entry : toplist->entries)
    {
        if (!entry)
            continue;
        entries.PushBack(SP<GrellSharedToplistEntry>(new GrellSharedToplistEntry(*entry)));
    }
}

void MapBossGameModeConfiguration::Init(const IMapGameModeConfigurationDTO& configuration)
{
    const MapBossGameModeConfigurationDTO* boss = dynamic_cast<const MapBossGameModeConfigurationDTO*>(&configuration);
    // Data of another type leaves the amounts as they were.
    if (boss != nullptr)
        amounts = boss->inputAmounts;
}

void MapCollectionGameModeConfiguration::Init(const IMapGameModeConfigurationDTO& configuration)
{
    const MapCollectionGameModeConfigurationDTO* collection =
        dynamic_cast<const MapCollectionGameModeConfigurationDTO*>(&configuration);
    if (collection == nullptr)
        return;
    for (const SP<MapCollectibleDescriptionDTO>& collectible : collection->collectibles)
    {
        if (collectible)
            collectibles.PushBack(SP<MapCollectibleDescription>(
                new MapCollectibleDescription(collectible->collectibleId, collectible->name, collectible->levelId)));
    }
}

MapGameModeDTOClassToMapGameModeClassMapping::MapGameModeDTOClassToMapGameModeClassMapping()
{
    // A new kind of game mode data needs its own line here to be created by Create.
    AddTypeMapping<MapCollectionGameModeConfiguration>(ClassKey(typeid(MapCollectionGameModeConfigurationDTO)));
    AddTypeMapping<MapBossGameModeConfiguration>(ClassKey(typeid(MapBossGameModeConfigurationDTO)));
}

SP<IMapGameModeConfiguration>
MapGameModeDTOClassToMapGameModeClassMapping::Create(const IMapGameModeConfigurationDTO& configuration) const
{
    // Through a reference to a polymorphic type, typeid yields the actual class of the data, which
    // is what the constructor registered.
    SP<IMapGameModeConfiguration> created = CreateMappedType(ClassKey(typeid(configuration)));
    // An empty result is returned as it is, without Init.
    if (created)
        created->Init(configuration);
    return created;
}

MapLevel::MapLevel(const MapLevelDTO& level)
    : id(level.id)
    , locked(level.locked)
    , score(level.score)
    , numberOfStars(level.numberOfStars)
    , isCollectionLevel(level.isCollectionLevel)
    , scoreTargets(level.scoreTargets)
    , numberOfTurns(level.numberOfTurns)
    , isBossLevel(level.isBossLevel)
    , episodeId(level.episodeId)
{
    if (level.toplist)
        toplist = SP<MapToplist>(new MapToplist(level.toplist));
    // Every level comes with its users; a missing list is read as nobody standing there.
    users = SP<MapLevelUsers>(new MapLevelUsers(level.users ? *level.users : MapLevelUsersDTO()));
    for (const MapItemTargetDTO& target : level.itemTargets)
        itemTargets.PushBack(SP<MapItemTarget>(new MapItemTarget(target.type, target.amount)));
    if (level.gameModeConfiguration)
        gameModeConfiguration = MapGameModeDTOClassToMapGameModeClassMapping().Create(*level.gameModeConfiguration);
}
