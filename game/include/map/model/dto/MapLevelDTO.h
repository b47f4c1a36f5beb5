#pragma once
// The data the shell hands the map about its levels: plain copies of the shell's state, built
// fresh for every start of the map and every update.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "shared/model/ToplistEntryData.h"

class MapItemTargetDTO
{
public:
    MapItemTargetDTO() = default;
    MapItemTargetDTO(unsigned int type, unsigned int amount) : type(type), amount(amount) {}

    unsigned int type = 0;
    unsigned int amount = 0;
};

// The users standing at one level; entry i of each list describes the same user.
class MapLevelUsersDTO
{
public:
    MapLevelUsersDTO() = default;
    MapLevelUsersDTO(const CVector<SP<CString>>& pictureUrls, const CVector<SP<CString>>& names,
                     const CVector<long long>& userIds, const CVector<bool>& canSendLife)
        : pictureUrls(pictureUrls), names(names), userIds(userIds), canSendLife(canSendLife)
    {
    }

    CVector<SP<CString>> pictureUrls;
    CVector<SP<CString>> names;
    CVector<long long> userIds;
    CVector<bool> canSendLife;
};

class MapToplistEntryDTO : public ToplistEntryData
{
public:
    using ToplistEntryData::ToplistEntryData;
};

class MapToplistDTO
{
public:
    CVector<SP<MapToplistEntryDTO>> entries;
};

// A level's game-mode data; the map builds its own configuration from the concrete class.
class IMapGameModeConfigurationDTO
{
public:
    virtual ~IMapGameModeConfigurationDTO() {}
};

// What each difficulty of a boss level costs, in difficulty order.
class MapBossGameModeConfigurationDTO : public IMapGameModeConfigurationDTO
{
public:
    explicit MapBossGameModeConfigurationDTO(const CVector<int>& inputAmounts) : inputAmounts(inputAmounts) {}

    CVector<int> inputAmounts;
};

class MapCollectibleDescriptionDTO
{
public:
    MapCollectibleDescriptionDTO(unsigned int collectibleId, const SP<CString>& name, unsigned int levelId)
        : collectibleId(collectibleId), name(name), levelId(levelId)
    {
    }

    unsigned int collectibleId;
    SP<CString> name;
    // The level whose win rewards the collectible.
    unsigned int levelId;
};

class MapCollectionGameModeConfigurationDTO : public IMapGameModeConfigurationDTO
{
public:
    explicit MapCollectionGameModeConfigurationDTO(const CVector<SP<MapCollectibleDescriptionDTO>>& collectibles)
        : collectibles(collectibles)
    {
    }

    CVector<SP<MapCollectibleDescriptionDTO>> collectibles;
};

class MapLevelDTO
{
public:
    MapLevelDTO() = default;
    MapLevelDTO(unsigned int id, bool locked, unsigned int score, unsigned int numberOfStars,
                const SP<MapLevelUsersDTO>& users, bool isCollectionLevel, const CVector<MapItemTargetDTO>& itemTargets,
                const CVector<unsigned int>& scoreTargets, const SP<MapToplistDTO>& toplist, bool isBossLevel,
                const SP<IMapGameModeConfigurationDTO>& gameModeConfiguration, const CString& episodeId)
        : id(id)
        , locked(locked)
        , score(score)
        , numberOfStars(numberOfStars)
        , isCollectionLevel(isCollectionLevel)
        , itemTargets(itemTargets)
        , scoreTargets(scoreTargets)
        , toplist(toplist)
        , isBossLevel(isBossLevel)
        , gameModeConfiguration(gameModeConfiguration)
        , users(users)
        , episodeId(episodeId)
    {
    }

    unsigned int id = 0;
    bool locked = true;
    unsigned int score = 0;
    unsigned int numberOfStars = 0;
    bool isCollectionLevel = false;
    CVector<MapItemTargetDTO> itemTargets;
    CVector<unsigned int> scoreTargets;
    // The moves the level gives; 0 where the shell does not know them.
    unsigned int numberOfTurns = 0;
    SP<MapToplistDTO> toplist;
    bool isBossLevel = false;
    SP<IMapGameModeConfigurationDTO> gameModeConfiguration;
    SP<MapLevelUsersDTO> users;
    CString episodeId;
};
