/*
 * Turns the shell's level, booster, toplist, collection and collaboration models into plain data
 * objects for two consumers, the switcher game and the map. Each has its own conversions, and both
 * share the helpers that order boss difficulties, price boss inputs and build toplist entries. No
 * state is kept here; users, prices and progress are asked from the derar service passed in. For
 * the game a configuration is chosen by game mode, for the map by the configuration's own type.
 * Empty pointers in the incoming lists are skipped, so an output list can be shorter than its
 * source.
 */
#include "shell/util/ConvertUtils.h"

#include "boss/model/BossDifficultySelectionEnum.h"
#include "collection/AppCollectiblesDto.h"
#include "core/base/CLog.h"
#include "derar/starlevel/AppToplistDto.h"
#include "derar/starlevel/AppToplistEntryDto.h"
#include "derar/starlevel/CStarLevel.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "genericswitcher/model/SwitcherItemTargetDTO.h"
#include "genericswitcher/model/SwitcherSpawnableItemDTO.h"
#include "shell/model/AppointmentBooster.h"
#include "shell/model/Booster.h"
#include "shell/model/BoosterDescription.h"
#include "shell/model/BossPowerUpProductMappingModel.h"
#include "shell/model/Collaboration.h"
#include "shell/model/CollectibleDescription.h"
#include "shell/model/CollectiblesDescriptionModel.h"
#include "shell/model/CollectionDescription.h"
#include "shell/model/CollectionDescriptionsModel.h"
#include "shell/model/CollectionModel.h"
#include "shell/model/ILevelOutputCalculator.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/Level.h"
#include "shell/model/level/GameModeConfigurations.h"
#include "shell/model/level/LevelDescriptionItems.h"
#include "shell/service/IDerarService.h"
#include "switcher/model/GrellBossSwitcherGameModeConfigurationDTO.h"
#include "switcher/model/GrellClassicSwitcherGameModeConfigurationDTO.h"
#include "switcher/model/GrellCollectionSwitcherGameModeConfigurationDTO.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "switcher/model/GrellSwitcherBoosterDTO.h"
#include "switcher/model/GrellSwitcherLevelDTO.h"
#include "switcher/model/GrellSwitcherToplistDTO.h"
#include "switcher/model/GrellSwitcherToplistEntryDTO.h"
#include "vedozorari-common/money/Money.h"
#include "vedozorari/socialuser/CAppSocialUser.h"

#include <cstdlib>

namespace
{
// Modes are matched by id, not by address. A level without a mode matches nothing.
bool IsMode(const GenericSwitcher::GameModeEnum* mode, const GenericSwitcher::GameModeEnum& wanted)
{
    return mode != nullptr && mode->GetId() == wanted.GetId();
}

CVector<unsigned int> OwnedCollectibleIds(const IDerarService& derar)
{
    // Collectible ids are read from the service as long long and narrowed to the unsigned int that
    // the configurations and descriptions use.
    CVector<unsigned int> owned;
    for (long long id : derar.GetCollectibles().GetCollectibles())
        owned.PushBack(static_cast<unsigned int>(id));
    return owned;
}

// The entries of a toplist whose users the services know, in toplist order.
template <typename TEntry>
CVector<SP<TEntry>> ToplistEntries(const SP<Derar::AppToplistDto>& toplist, const IDerarService& derar)
{
    CVector<SP<TEntry>> entries;
    // A missing toplist gives an empty list, so the converters can build their DTO without a
    // check.
    if (!toplist)
        return entries;
    const SP<Vedozorari::CAppSocialUser> current = derar.GetCurrentSocialUser();
    const long long currentId = current ? current->userId : 0;
    for (const Derar::AppToplistEntryDto& entry : toplist->GetEntries())
    {
        const SP<Vedozorari::CAppSocialUser> user = derar.GetSocialUser(entry.GetUserId());
        if (!user)
            continue;
        // TEntry needs a constructor with these six arguments in this order; the game's and the
        // map's entry types are both built here. Name and picture come from the service's user,
        // the value from the toplist.
        entries.PushBack(
            SP<TEntry>(new TEntry(user->userId, user->firstName, static_cast<unsigned int>(entry.GetValue()),
                                  user->pictureUrl, user->userId == currentId, derar.CanSendGiveLifeTo(user->userId))));
    }
    return entries;
}
// The difficulties in the order the boss dialog shows them, hard, medium and easy, whatever the
// file's order; unknown ones after them, as read.
CVector<SP<BossLevelSoftCurrencyInfo>> InDialogOrder(const CVector<SP<BossLevelSoftCurrencyInfo>>& infos)
{
    // The closing nullptr is a pass of its own, not an end mark: it collects the infos that have
    // no difficulty. A file order of easy, none, hard becomes hard, easy, none.
    const BossDifficultySelectionEnum* const order[] = {&BossDifficultySelectionEnum::HARD,
                                                        &BossDifficultySelectionEnum::MEDIUM,
                                                        &BossDifficultySelectionEnum::EASY, nullptr};
    CVector<SP<BossLevelSoftCurrencyInfo>> sorted;
    for (const BossDifficultySelectionEnum* difficulty : order)
    {
        // Infos of the same difficulty keep the file's order, and duplicates stay.
        for (const SP<BossLevelSoftCurrencyInfo>& info : infos)
        {
            const bool known = info && info->GetDifficulty() != nullptr;
            // Difficulties are compared by address, so an info has to point at the shared
            // constants. Empty pointers are dropped, which lets callers dereference what they get.
            if (info && (difficulty != nullptr ? info->GetDifficulty() == difficulty : !known))
                sorted.PushBack(info);
        }
    }
    return sorted;
}
} // namespace

unsigned int ConvertUtils::EpisodeNumber(const CString& episodeId)
{
    // atoi stops at the first character that is not a digit: "12" gives 12, "7b" gives 7, and a
    // text without leading digits gives 0. It must not be given null, hence the check.
    const char* text = episodeId.Get();
    return text != nullptr ? static_cast<unsigned int>(std::atoi(text)) : 0u;
}

// Builds the level for the switcher game: lists first, then the mode's configuration, then the DTO
// that takes them all. An empty level gives an empty pointer, so the caller has to check the
// result. A level in none of the three handled modes still converts, with an empty configuration.
SP<GrellSwitcherLevelDTO>
ConvertUtils::ConvertLevelToGrellSwitcherLevelDTO(const SP<Level>& level, const BossDifficultySelectionEnum* difficulty,
                                                  const CollectiblesDescriptionModel& collectibles,
                                                  IDerarService& derar, ILevelOutputCalculator& outputs,
                                                  const BossPowerUpProductMappingModel& powerUps)
{
    if (!level)
        return SP<GrellSwitcherLevelDTO>();
    CVector<SP<const GenericSwitcher::SwitcherSpawnableItemDTO>> spawnable;
    ConvertSpawnableItemDTOsToSwitcherSpawnableItemDTOs(level->GetSpawnableItems(), spawnable);
    CVector<SP<const GenericSwitcher::SwitcherItemTargetDTO>> targets;
    ConvertItemTargetDTOsToSwitcherItemTargetDTOs(level->GetItemTargets(), targets);
    const SP<const GenericSwitcher::ISwitcherGameModeConfiguration> configuration =
        ConvertGameModeConfigurationToSwitcherGameModeConfigurationDTO(
            level->GetId(), level->GetGameModeConfiguration(), level->GetGameMode(), difficulty, collectibles, derar,
            outputs, powerUps);
    SP<GrellSwitcherLevelDTO> result(new GrellSwitcherLevelDTO(
        level->GetId(), EpisodeNumber(level->GetEpisosdeId()), level->GetNumberOfTurns(), spawnable,
        level->GetScoreTargets(), targets, level->GetBoardState(), level->GetGameMode(), configuration,
        CVector<CVector<GenericSwitcher::TileCoordinates>>()));
    result->SetSuggestedBoosterId(level->GetSuggestedBoosterId());
    result->SetStealTypeId(level->GetStealTypeId());
    result->SetContextualBoosterId(level->GetContextualBoosterId());
    return result;
}

// Appends to out without clearing it, so the caller has to pass an empty list to get only these
// items.
void ConvertUtils::ConvertSpawnableItemDTOsToSwitcherSpawnableItemDTOs(
    const CVector<SP<SpawnableItemDTO>>& items, CVector<SP<const GenericSwitcher::SwitcherSpawnableItemDTO>>& out)
{
    for (const SP<SpawnableItemDTO>& item : items)
    {
        if (!item)
            continue;
        out.PushBack(SP<const GenericSwitcher::SwitcherSpawnableItemDTO>(new GenericSwitcher::SwitcherSpawnableItemDTO(
            item->GetTypeId(), item->GetWeight(), static_cast<unsigned int>(item->GetMinOnBoard()),
            static_cast<unsigned int>(item->GetMaxOnBoard()))));
    }
}

void ConvertUtils::ConvertItemTargetDTOsToSwitcherItemTargetDTOs(
    const CVector<SP<ItemTargetDTO>>& targets, CVector<SP<const GenericSwitcher::SwitcherItemTargetDTO>>& out)
{
    for (const SP<ItemTargetDTO>& target : targets)
    {
        if (target)
            out.PushBack(SP<const GenericSwitcher::SwitcherItemTargetDTO>(
                new GenericSwitcher::SwitcherItemTargetDTO(target->GetType(), target->GetAmount())));
    }
}

// Picks the DTO by game mode and only then looks at the concrete type of the configuration. If the
// two do not fit, for example boss mode with a collection configuration, the result is a boss DTO
// with multiplier 0 and no inputs. Only a missing or other mode gives an empty pointer.
SP<const GenericSwitcher::ISwitcherGameModeConfiguration>
ConvertUtils::ConvertGameModeConfigurationToSwitcherGameModeConfigurationDTO(
    unsigned int levelId, const SP<IGameModeConfiguration>& configuration, const GenericSwitcher::GameModeEnum* mode,
    const BossDifficultySelectionEnum* difficulty, const CollectiblesDescriptionModel& collectibles,
    IDerarService& derar, ILevelOutputCalculator& outputs, const BossPowerUpProductMappingModel& powerUps)
{
    typedef SP<const GenericSwitcher::ISwitcherGameModeConfiguration> Result;
    if (IsMode(mode, GrellGameModeEnum::GRELL_CLASSIC))
        return Result(new GrellClassicSwitcherGameModeConfigurationDTO(outputs.CalculateOutputs(levelId)));
    if (IsMode(mode, GrellGameModeEnum::GRELL_BOSS))
    {
        // Stays 0 when no difficulty is chosen or the level has no info for it; the inputs are
        // filled in all the same.
        unsigned int multiplier = 0;
        CVector<unsigned int> inputs;
        if (const BossGameModeConfiguration* boss = dynamic_cast<const BossGameModeConfiguration*>(configuration.Get()))
        {
            // The inputs follow the dialog order. Hard, medium at 1900 cents and easy at 2900
            // cents give 0, 19, 29. A difficulty the level lacks leaves no gap; the later ones
            // move up.
            for (const SP<BossLevelSoftCurrencyInfo>& info : InDialogOrder(boss->GetInfos()))
            {
                inputs.PushBack(GetInputAmountForLevelSoftCurrencyInfo(*info, levelId, derar, powerUps));
                if (difficulty != nullptr && info->GetDifficulty() == difficulty)
                    multiplier = info->GetMultiplier();
            }
        }
        return Result(new GrellBossSwitcherGameModeConfigurationDTO(multiplier, inputs));
    }
    if (IsMode(mode, GrellGameModeEnum::GRELL_COLLECTION))
    {
        CVector<SP<GrellSwitcherCollectibleDescriptionDTO>> descriptions;
        if (const CollectionGameModeConfiguration* collection =
                dynamic_cast<const CollectionGameModeConfiguration*>(configuration.Get()))
        {
            for (unsigned int id : collection->GetCollectibleRewardIds())
            {
                // A reward without a description has no name to show; it is left out.
                const SP<CollectibleDescription> description = collectibles.GetDescription(id);
                if (!description || !description->GetName())
                {
                    CLog::Error("ConvertUtils: collectible %u of level %u has no description; it is left out", id,
                                levelId);
                    continue;
                }
                descriptions.PushBack(SP<GrellSwitcherCollectibleDescriptionDTO>(
                    new GrellSwitcherCollectibleDescriptionDTO(id, *description->GetName())));
            }
        }
        // The owned ids cover all the player's collectibles, not just this level's rewards.
        return Result(new GrellCollectionSwitcherGameModeConfigurationDTO(descriptions, OwnedCollectibleIds(derar)));
    }
    return Result();
}

// Gives the price, in whole units, of the package mapped to this level and difficulty. Hard
// returns 0 before any package is looked up. A missing difficulty or a package without a price
// gives 0 too, so the caller cannot tell these cases apart.
unsigned int ConvertUtils::GetInputAmountForLevelSoftCurrencyInfo(const BossLevelSoftCurrencyInfoDTO& info,
                                                                  unsigned int levelId, const IDerarService& derar,
                                                                  const BossPowerUpProductMappingModel& powerUps)
{
    const BossDifficultySelectionEnum* difficulty = info.GetDifficulty();
    if (difficulty == nullptr || difficulty->GetId() == BossDifficultySelectionEnum::HARD.GetId())
        return 0;
    const Vedozorari::ProductPackageType package = powerUps.GetProductPackageId(levelId, *difficulty);
    const SP<Vedozorari::Money> price = derar.GetPriceToUseForPackage(package);
    if (!price)
        return 0;
    // The division drops the remainder: 1900 cents and 1950 cents both give 19.
    return static_cast<unsigned int>(price->GetCents() / 100);
}

// Boosters without a description are left out, since the id, effects and package ids all come from
// it.
CVector<SP<GenericSwitcher::SwitcherBoosterDTO>>
ConvertUtils::ConvertBoostersToSwitcherBoosterDTOs(CVector<SP<Booster>>& boosters)
{
    CVector<SP<GenericSwitcher::SwitcherBoosterDTO>> result;
    for (const SP<Booster>& booster : boosters)
    {
        if (!booster || !booster->GetDescription())
            continue;
        // Defaults for a booster without a timer: no time left and fully complete. An
        // AppointmentBooster, found by its type, replaces both.
        unsigned int timeLeft = 0;
        unsigned int percentage = 100;
        if (const AppointmentBooster* appointment = dynamic_cast<const AppointmentBooster*>(booster.Get()))
        {
            timeLeft = static_cast<unsigned int>(appointment->GetTimeLeft());
            percentage = appointment->GetPercentageComplete();
        }
        const BoosterDescription& description = *booster->GetDescription();
        result.PushBack(SP<GenericSwitcher::SwitcherBoosterDTO>(new GrellSwitcherBoosterDTO(
            description.GetId(), static_cast<unsigned long long>(booster->GetAmount()), false,
            description.GetEffectClassNames(), false, CString(""), description.GetHardCurrencyProductPackageId(),
            description.GetSoftCurrencyProductPackageId(), percentage, timeLeft, true, booster->IsAvailable())));
    }
    return result;
}

// The map gets no effects, time left or percentage, so AppointmentBooster needs no special case
// here.
CVector<SP<MapBoosterDTO>> ConvertUtils::ConvertBoostersToMapBoosterDTOs(const CVector<SP<Booster>>& boosters)
{
    CVector<SP<MapBoosterDTO>> result;
    for (const SP<Booster>& booster : boosters)
    {
        if (!booster || !booster->GetDescription())
            continue;
        const BoosterDescription& description = *booster->GetDescription();
        result.PushBack(SP<MapBoosterDTO>(
            new MapBoosterDTO(description.GetId(), booster->GetAmount(), description.GetHardCurrencyProductPackageId(),
                              description.GetSoftCurrencyProductPackageId(), booster->IsAvailable())));
    }
    return result;
}

SP<GrellSwitcherToplistDTO> ConvertUtils::ConvertTopListDtoToSwitcherToplistDTO(unsigned int levelId,
                                                                                const SP<Derar::AppToplistDto>& toplist,
                                                                                const IDerarService& derar)
{
    return SP<GrellSwitcherToplistDTO>(
        new GrellSwitcherToplistDTO(levelId, ToplistEntries<GrellSwitcherToplistEntryDTO>(toplist, derar)));
}

// Builds the same entries as for the game, in the map's type and without a level id. An empty
// toplist gives an empty entry list; ConvertLevelToMapLevelDTO skips the call then and stores an
// empty pointer.
SP<MapToplistDTO> ConvertUtils::ConvertToplistDtoToMapToplistDTO(const SP<Derar::AppToplistDto>& toplist,
                                                                 const IDerarService& derar)
{
    SP<MapToplistDTO> result(new MapToplistDTO());
    result->entries = ToplistEntries<MapToplistEntryDTO>(toplist, derar);
    return result;
}

// Empty levels are skipped, so a position in the result need not match the one in levels; go by
// the level id.
CVector<MapLevelDTO> ConvertUtils::ConvertLevelsToMapLevelDTOs(const CVector<SP<Level>>& levels,
                                                               const IDerarService& derar,
                                                               const CollectiblesDescriptionModel& collectibles,
                                                               const BossPowerUpProductMappingModel& powerUps)
{
    CVector<MapLevelDTO> result;
    result.Reserve(levels.GetSize());
    for (const SP<Level>& level : levels)
    {
        if (level)
            result.PushBack(ConvertLevelToMapLevelDTO(*level, derar, collectibles, powerUps));
    }
    return result;
}

// Joins the level's own data with the users, toplist and prices the service knows. The collection
// and boss flags come from the game mode, while the configuration DTO goes by the configuration's
// type, so the two agree only if the level's data does.
MapLevelDTO ConvertUtils::ConvertLevelToMapLevelDTO(const Level& level, const IDerarService& derar,
                                                    const CollectiblesDescriptionModel& collectibles,
                                                    const BossPowerUpProductMappingModel& powerUps)
{
    const SP<Derar::AppToplistDto> toplist = level.GetToplist();
    MapLevelDTO converted(
        level.GetId(), level.IsLocked(), level.GetScore(), level.GetNumberOfStars(),
        GetMapLevelUsersOnLevel(static_cast<int>(level.GetId()), derar),
        IsMode(level.GetGameMode(), GrellGameModeEnum::GRELL_COLLECTION),
        ConvertItemTargetDTOsToMapItemTargetDTOs(level.GetItemTargets()), level.GetScoreTargets(),
        toplist ? ConvertToplistDtoToMapToplistDTO(toplist, derar) : SP<MapToplistDTO>(),
        IsMode(level.GetGameMode(), GrellGameModeEnum::GRELL_BOSS),
        ConvertMapGameModeConfiguration(level.GetId(), level.GetGameModeConfiguration(), collectibles, derar, powerUps),
        derar.GetEpisodeIdForLevel(level.GetId()));
    converted.numberOfTurns = level.GetNumberOfTurns();
    return converted;
}

CVector<MapItemTargetDTO>
ConvertUtils::ConvertItemTargetDTOsToMapItemTargetDTOs(const CVector<SP<ItemTargetDTO>>& targets)
{
    CVector<MapItemTargetDTO> result;
    for (const SP<ItemTargetDTO>& target : targets)
    {
        if (target)
            result.PushBack(MapItemTargetDTO(target->GetType(), target->GetAmount()));
    }
    return result;
}

// Collects the users to show on one map level. The four lists run in parallel: the same index
// belongs to the same user, so each branch has to push to all four. Friends come first, the
// current player last.
SP<MapLevelUsersDTO> ConvertUtils::GetMapLevelUsersOnLevel(int levelId, const IDerarService& derar)
{
    SP<MapLevelUsersDTO> users(new MapLevelUsersDTO());
    const SP<Vedozorari::CAppSocialUser> current = derar.GetCurrentSocialUser();
    const long long currentId = current ? current->userId : 0;
    const CVector<SP<Vedozorari::CAppSocialUser>> friends =
        GetUsersAndFilterOutOnesDerarDoesNotKnowAbout(derar.GetFriendProgressionUserIdsForLevelId(levelId), derar);
    for (const SP<Vedozorari::CAppSocialUser>& user : friends)
    {
        // The player is left out of the friends' part, so they cannot appear twice or on a level
        // other than their furthest.
        if (user->userId == currentId)
            continue;
        users->pictureUrls.PushBack(SP<CString>(new CString(user->pictureUrl)));
        users->names.PushBack(SP<CString>(new CString(user->name)));
        users->userIds.PushBack(user->userId);
        users->canSendLife.PushBack(derar.CanSendGiveLifeTo(user->userId));
    }
    // The player stands on the highest unlocked level: with 1 to 3 unlocked and 4 locked, on level
    // 3 alone. The test for levelId > 0 is needed because GetLastUnlockedLevelId gives 0 when
    // nothing is unlocked, which would match level 0.
    if (current && levelId > 0 && GetLastUnlockedLevelId(derar) == static_cast<unsigned int>(levelId))
    {
        users->pictureUrls.PushBack(SP<CString>(new CString(current->pictureUrl)));
        users->names.PushBack(SP<CString>(new CString(current->name)));
        users->userIds.PushBack(current->userId);
        users->canSendLife.PushBack(false);
    }
    return users;
}

// Drops the ids the service has no user for and keeps the order of the rest. The returned pointers
// are all set, and the caller dereferences them without a check.
CVector<SP<Vedozorari::CAppSocialUser>>
ConvertUtils::GetUsersAndFilterOutOnesDerarDoesNotKnowAbout(const CVector<long long>& userIds,
                                                            const IDerarService& derar)
{
    CVector<SP<Vedozorari::CAppSocialUser>> users;
    for (long long id : userIds)
    {
        if (const SP<Vedozorari::CAppSocialUser> user = derar.GetSocialUser(id))
            users.PushBack(user);
    }
    return users;
}

// Takes the highest unlocked id, whatever the order of the list and even if a level in between is
// locked: 1, 2 and 5 unlocked give 5. With none unlocked it gives 0.
unsigned int ConvertUtils::GetLastUnlockedLevelId(const IDerarService& derar)
{
    int last = 0;
    for (const Derar::CStarLevel& level : derar.GetLevels())
    {
        if (!level.locked && level.id > last)
            last = level.id;
    }
    return static_cast<unsigned int>(last);
}

// Chooses by the configuration's concrete type. An empty configuration, or one of another type,
// fails both casts and gives an empty pointer, so a level's configuration DTO can be empty.
SP<IMapGameModeConfigurationDTO>
ConvertUtils::ConvertMapGameModeConfiguration(unsigned int levelId, const SP<IGameModeConfiguration>& configuration,
                                              const CollectiblesDescriptionModel& collectibles,
                                              const IDerarService& derar,
                                              const BossPowerUpProductMappingModel& powerUps)
{
    if (const CollectionGameModeConfiguration* collection =
            dynamic_cast<const CollectionGameModeConfiguration*>(configuration.Get()))
    {
        CVector<SP<MapCollectibleDescriptionDTO>> descriptions;
        for (unsigned int id : collection->GetCollectibleRewardIds())
        {
            // A collectible without a description is left out without a log entry. The level
            // passed on is the one being converted, so no search is needed.
            if (const SP<CollectibleDescription> description = collectibles.GetDescription(id))
                descriptions.PushBack(SP<MapCollectibleDescriptionDTO>(
                    new MapCollectibleDescriptionDTO(id, description->GetName(), levelId)));
        }
        return SP<IMapGameModeConfigurationDTO>(new MapCollectionGameModeConfigurationDTO(descriptions));
    }
    if (const BossGameModeConfiguration* boss = dynamic_cast<const BossGameModeConfiguration*>(configuration.Get()))
    {
        CVector<int> inputs;
        // Same order and prices as the inputs for the switcher game, so a position means the same
        // difficulty in both.
        for (const SP<BossLevelSoftCurrencyInfo>& info : InDialogOrder(boss->GetInfos()))
            inputs.PushBack(static_cast<int>(GetInputAmountForLevelSoftCurrencyInfo(*info, levelId, derar, powerUps)));
        return SP<IMapGameModeConfigurationDTO>(new MapBossGameModeConfigurationDTO(inputs));
    }
    return SP<IMapGameModeConfigurationDTO>();
}

// Describes each collection with its members, the level that yields each member, and its rewards.
// The two states have separate sources: completion comes from the service, activation of the
// reward from collectionModel.
CVector<SP<MapCollectionDescriptionDTO>> ConvertUtils::ConvertCollectionDescriptionsToMapCollectionDescriptions(
    const IDerarService& derar, const CollectionDescriptionsModel& collections,
    const CollectiblesDescriptionModel& collectibles, const CollectionModel& collectionModel,
    const ILevelsModel& levels)
{
    CVector<SP<MapCollectionDescriptionDTO>> result;
    for (const SP<CollectionDescription>& collection : collections.GetDescriptions())
    {
        if (!collection)
            continue;
        CVector<SP<MapCollectibleDescriptionDTO>> members;
        for (unsigned int id : collection->GetRequiredCollectibleIds())
        {
            // Id 0 is not looked up. It and unknown collectibles are left out, so members can be
            // shorter than the list of required ids.
            const SP<CollectibleDescription> description =
                id != 0 ? collectibles.GetDescription(id) : SP<CollectibleDescription>();
            if (description)
                members.PushBack(SP<MapCollectibleDescriptionDTO>(
                    new MapCollectibleDescriptionDTO(id, description->GetName(), GetLevelForCollectible(id, levels))));
        }
        CVector<SP<MapCollectionRewardDescriptionDTO>> rewards;
        for (const CollectionDescription::SReward& reward : collection->GetRewards())
            rewards.PushBack(SP<MapCollectionRewardDescriptionDTO>(
                new MapCollectionRewardDescriptionDTO(reward.itemTypeId, reward.amount)));
        result.PushBack(SP<MapCollectionDescriptionDTO>(new MapCollectionDescriptionDTO(
            collection->GetId(), members, rewards, derar.IsCollectionComplete(*collection),
            collectionModel.IsCollectionRewardActivated(collection->GetId()))));
    }
    return result;
}

// Walks the levels in list order and takes the first that has the collectible as a reward: if
// levels 12 and 30 both give it, listed in that order, the result is 12. 0 means that no level
// gives it.
unsigned int ConvertUtils::GetLevelForCollectible(unsigned int collectibleId, const ILevelsModel& levels)
{
    for (const SP<Level>& level : levels.GetLevels())
    {
        // An empty level yields an empty configuration, which fails the cast below; level can
        // therefore be used without a check once collection is set.
        const SP<IGameModeConfiguration> configuration =
            level ? level->GetGameModeConfiguration() : SP<IGameModeConfiguration>();
        const CollectionGameModeConfiguration* collection =
            dynamic_cast<const CollectionGameModeConfiguration*>(configuration.Get());
        if (collection == nullptr)
            continue;
        for (unsigned int id : collection->GetCollectibleRewardIds())
        {
            if (id == collectibleId)
                return level->GetId();
        }
    }
    return 0;
}

CVector<SP<MapCollaboration>>
ConvertUtils::ConvertCollaborationsToMapCollaborations(const CVector<SP<Collaboration>>& collaborations,
                                                       const IDerarService& derar)
{
    CVector<SP<MapCollaboration>> result;
    for (const SP<Collaboration>& collaboration : collaborations)
    {
        if (!collaboration)
            continue;
        CVector<SP<CString>> pictures;
        for (long long id : collaboration->GetUserIds())
        {
            const SP<Vedozorari::CAppSocialUser> user = derar.GetSocialUser(id);
            // An unknown user gets an empty pointer instead of being skipped, because the pictures
            // have to line up with the user ids passed beside them. Ids 5, 8, 9 with 8 unknown
            // give picture, empty, picture.
            pictures.PushBack(user ? SP<CString>(new CString(user->pictureUrl)) : SP<CString>());
        }
        result.PushBack(SP<MapCollaboration>(new MapCollaboration(
            collaboration->GetId(), collaboration->GetNumberOfSlots(), pictures, collaboration->GetUserIds(),
            derar.HasCurrentUserReachedCollaboration(collaboration->GetId()))));
    }
    return result;
}
