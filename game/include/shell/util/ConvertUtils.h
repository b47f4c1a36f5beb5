#pragma once
// Turns the shell's models into the data objects of the board and map modules, which never see
// the shell's own classes. Every call builds fresh objects and changes none of its inputs (the
// output calculator may remember a level it did not know).

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "map/model/MapCollaboration.h"
#include "map/model/dto/MapBoosterDTO.h"
#include "map/model/dto/MapCollectionDescriptionDTO.h"
#include "map/model/dto/MapLevelDTO.h"

class BossDifficultySelectionEnum;
class BossPowerUpProductMappingModel;
class Booster;
class Collaboration;
class CollectiblesDescriptionModel;
class CollectionDescriptionsModel;
class CollectionModel;
class GrellSwitcherLevelDTO;
class GrellSwitcherToplistDTO;
class IDerarService;
class IGameModeConfiguration;
class ILevelOutputCalculator;
class ILevelsModel;
class ItemTargetDTO;
class Level;
class SpawnableItemDTO;
class BossLevelSoftCurrencyInfoDTO;

namespace Derar
{
class AppToplistDto;
}

namespace GenericSwitcher
{
class GameModeEnum;
class ISwitcherGameModeConfiguration;
class SwitcherBoosterDTO;
class SwitcherItemTargetDTO;
class SwitcherSpawnableItemDTO;
} // namespace GenericSwitcher

namespace Vedozorari
{
class CAppSocialUser;
}

class ConvertUtils
{
public:
    // The board's level; the difficulty is the one chosen for a boss level (null otherwise).
    static SP<GrellSwitcherLevelDTO>
    ConvertLevelToGrellSwitcherLevelDTO(const SP<Level>& level, const BossDifficultySelectionEnum* difficulty,
                                        const CollectiblesDescriptionModel& collectibles, IDerarService& derar,
                                        ILevelOutputCalculator& outputs,
                                        const BossPowerUpProductMappingModel& powerUps);
    static void ConvertSpawnableItemDTOsToSwitcherSpawnableItemDTOs(
        const CVector<SP<SpawnableItemDTO>>& items, CVector<SP<const GenericSwitcher::SwitcherSpawnableItemDTO>>& out);
    static void
    ConvertItemTargetDTOsToSwitcherItemTargetDTOs(const CVector<SP<ItemTargetDTO>>& targets,
                                                  CVector<SP<const GenericSwitcher::SwitcherItemTargetDTO>>& out);
    // Empty for a mode the board has no configuration for.
    static SP<const GenericSwitcher::ISwitcherGameModeConfiguration>
    ConvertGameModeConfigurationToSwitcherGameModeConfigurationDTO(
        unsigned int levelId, const SP<IGameModeConfiguration>& configuration,
        const GenericSwitcher::GameModeEnum* mode, const BossDifficultySelectionEnum* difficulty,
        const CollectiblesDescriptionModel& collectibles, IDerarService& derar, ILevelOutputCalculator& outputs,
        const BossPowerUpProductMappingModel& powerUps);
    // Whole currency units of the difficulty's power-up; the hard fight is free.
    static unsigned int GetInputAmountForLevelSoftCurrencyInfo(const BossLevelSoftCurrencyInfoDTO& info,
                                                               unsigned int levelId, const IDerarService& derar,
                                                               const BossPowerUpProductMappingModel& powerUps);
    static CVector<SP<GenericSwitcher::SwitcherBoosterDTO>>
    ConvertBoostersToSwitcherBoosterDTOs(CVector<SP<Booster>>& boosters);
    static CVector<SP<MapBoosterDTO>> ConvertBoostersToMapBoosterDTOs(const CVector<SP<Booster>>& boosters);
    // Users the services do not know are left out.
    static SP<GrellSwitcherToplistDTO> ConvertTopListDtoToSwitcherToplistDTO(unsigned int levelId,
                                                                             const SP<Derar::AppToplistDto>& toplist,
                                                                             const IDerarService& derar);
    static SP<MapToplistDTO> ConvertToplistDtoToMapToplistDTO(const SP<Derar::AppToplistDto>& toplist,
                                                              const IDerarService& derar);
    static CVector<MapLevelDTO> ConvertLevelsToMapLevelDTOs(const CVector<SP<Level>>& levels,
                                                            const IDerarService& derar,
                                                            const CollectiblesDescriptionModel& collectibles,
                                                            const BossPowerUpProductMappingModel& powerUps);
    static MapLevelDTO ConvertLevelToMapLevelDTO(const Level& level, const IDerarService& derar,
                                                 const CollectiblesDescriptionModel& collectibles,
                                                 const BossPowerUpProductMappingModel& powerUps);
    static CVector<MapItemTargetDTO>
    ConvertItemTargetDTOsToMapItemTargetDTOs(const CVector<SP<ItemTargetDTO>>& targets);
    // Friends standing at the level, then the player himself on his last unlocked level.
    static SP<MapLevelUsersDTO> GetMapLevelUsersOnLevel(int levelId, const IDerarService& derar);
    static CVector<SP<Vedozorari::CAppSocialUser>>
    GetUsersAndFilterOutOnesDerarDoesNotKnowAbout(const CVector<long long>& userIds, const IDerarService& derar);
    // From the services' own list of levels; 0 when none is unlocked.
    static unsigned int GetLastUnlockedLevelId(const IDerarService& derar);
    static SP<IMapGameModeConfigurationDTO>
    ConvertMapGameModeConfiguration(unsigned int levelId, const SP<IGameModeConfiguration>& configuration,
                                    const CollectiblesDescriptionModel& collectibles, const IDerarService& derar,
                                    const BossPowerUpProductMappingModel& powerUps);
    static CVector<SP<MapCollectionDescriptionDTO>> ConvertCollectionDescriptionsToMapCollectionDescriptions(
        const IDerarService& derar, const CollectionDescriptionsModel& collections,
        const CollectiblesDescriptionModel& collectibles, const CollectionModel& collectionModel,
        const ILevelsModel& levels);
    // The first collection level rewarding the collectible; 0 when none does.
    static unsigned int GetLevelForCollectible(unsigned int collectibleId, const ILevelsModel& levels);
    static CVector<SP<MapCollaboration>>
    ConvertCollaborationsToMapCollaborations(const CVector<SP<Collaboration>>& collaborations,
                                             const IDerarService& derar);
    // The decimal number an episode id stands for; 0 for an empty or missing id.
    static unsigned int EpisodeNumber(const CString& episodeId);

    template <typename TOut, typename TIn>
    static CVector<TOut> ConvertVector(const CVector<TIn>& values)
    {
        CVector<TOut> result;
        result.Reserve(values.GetSize());
        for (const TIn& value : values)
            result.PushBack(static_cast<TOut>(value));
        return result;
    }
};
