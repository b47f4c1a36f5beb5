#pragma once
// One level as the map knows it: its state, targets, the users standing at it, its toplist and
// the data of its game mode.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "shared/model/GrellSharedToplistEntry.h"
#include "wexmoorcommon/utils/TypeMapping.h"

class IMapGameModeConfigurationDTO;
class MapLevelDTO;
class MapLevelUsersDTO;
class MapToplistDTO;

class MapItemTarget
{
public:
    MapItemTarget(unsigned int type, unsigned int amount) : type(type), amount(amount) {}

    unsigned int GetType() const { return type; }
    unsigned int GetAmount() const { return amount; }

private:
    unsigned int type;
    unsigned int amount;
};

// The users at one level; entry i of each list describes the same user, and the current user,
// when he stands here, is the last one.
class MapLevelUsers
{
public:
    explicit MapLevelUsers(const MapLevelUsersDTO& users);

    const CVector<SP<CString>>& GetPictureUrls() const { return pictureUrls; }
    const CVector<SP<CString>>& GetNames() const { return names; }
    const CVector<long long>& GetUserIds() const { return userIds; }
    const CVector<bool>& GetCanSendLife() const { return canSendLife; }
    // The smallest of the four lists, so that a ragged input never reads past one of them.
    int GetNumberOfUsers() const;

private:
    CVector<SP<CString>> pictureUrls;
    CVector<SP<CString>> names;
    CVector<long long> userIds;
    CVector<bool> canSendLife;
};

class MapToplist
{
public:
    // An empty SP gives an empty toplist.
    explicit MapToplist(const SP<MapToplistDTO>& toplist);

    const CVector<SP<GrellSharedToplistEntry>>& GetEntries() const { return entries; }

private:
    CVector<SP<GrellSharedToplistEntry>> entries;
};

class IMapGameModeConfiguration
{
public:
    virtual ~IMapGameModeConfiguration() {}
    virtual void Init(const IMapGameModeConfigurationDTO& configuration) = 0;
};

class MapBossGameModeConfiguration : public IMapGameModeConfiguration
{
public:
    void Init(const IMapGameModeConfigurationDTO& configuration) override;
    // What each difficulty costs, in the level's difficulty order.
    const CVector<int>& GetAmounts() const { return amounts; }

private:
    CVector<int> amounts;
};

class MapCollectibleDescription
{
public:
    MapCollectibleDescription(unsigned int collectibleId, const SP<CString>& name, unsigned int levelId)
        : collectibleId(collectibleId), name(name), levelId(levelId)
    {
    }

    unsigned int GetCollectibleId() const { return collectibleId; }
    const SP<CString>& GetName() const { return name; }
    unsigned int GetLevelId() const { return levelId; }

private:
    unsigned int collectibleId;
    SP<CString> name;
    unsigned int levelId;
};

class MapCollectionGameModeConfiguration : public IMapGameModeConfiguration
{
public:
    void Init(const IMapGameModeConfigurationDTO& configuration) override;
    const CVector<SP<MapCollectibleDescription>>& GetCollectibles() const { return collectibles; }

private:
    CVector<SP<MapCollectibleDescription>> collectibles;
};

// Makes the map's configuration for the class of a level's configuration data.
class MapGameModeDTOClassToMapGameModeClassMapping
    : public WexmoorCommon::TypeMapping<IMapGameModeConfiguration, unsigned long>
{
public:
    MapGameModeDTOClassToMapGameModeClassMapping();

    // An empty SP for a class nobody registered.
    SP<IMapGameModeConfiguration> Create(const IMapGameModeConfigurationDTO& configuration) const;
};

class MapLevel
{
public:
    explicit MapLevel(const MapLevelDTO& level);

    unsigned int GetId() const { return id; }
    bool IsLocked() const { return locked; }
    unsigned int GetScore() const { return score; }
    unsigned int GetNumberOfStars() const { return numberOfStars; }
    const SP<MapToplist>& GetToplist() const { return toplist; }
    void SetToplist(const SP<MapToplist>& value) { toplist = value; }
    const SP<MapLevelUsers>& GetLevelUsers() const { return users; }
    bool GetIsCollectionLevel() const { return isCollectionLevel; }
    const CVector<SP<MapItemTarget>>& GetItemTargets() const { return itemTargets; }
    const CVector<unsigned int>& GetScoreTargets() const { return scoreTargets; }
    unsigned int GetNumberOfTurns() const { return numberOfTurns; }
    bool GetIsBossLevel() const { return isBossLevel; }
    const SP<IMapGameModeConfiguration>& GetMapGameModeConfiguration() const { return gameModeConfiguration; }
    const CString& GetEpisodeId() const { return episodeId; }

private:
    unsigned int id;
    bool locked;
    unsigned int score;
    unsigned int numberOfStars;
    bool isCollectionLevel;
    CVector<SP<MapItemTarget>> itemTargets;
    CVector<unsigned int> scoreTargets;
    unsigned int numberOfTurns;
    SP<MapToplist> toplist;
    bool isBossLevel;
    SP<IMapGameModeConfiguration> gameModeConfiguration;
    SP<MapLevelUsers> users;
    CString episodeId;
};
