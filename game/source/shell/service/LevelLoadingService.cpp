/*
 * Builds the shell's levels from the game service's definitions and the user's progress, then
 * fills in each level's description. LoadLevels goes through creation, episode flags and
 * descriptions in that order and announces the end with an event. The description step reads the
 * levels back from the model, so it can only work after creation. A replaced set of level data
 * reruns the description step alone, on the levels that already exist.
 */
#include "shell/service/LevelLoadingService.h"

#include "core/base/CLog.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/Level.h"
#include "shell/model/level/LevelDTO.h"
#include "shell/service/DerarServiceEvent.h"
#include "shell/service/IDerarService.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

LevelLoadingService::LevelLoadingService(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , derarService(locator.Resolve<IDerarService>())
    , levelsModel(locator.Resolve<ILevelsModel>())
{
    // The callback captures this, so it must not outlast the service; the kept handle is what the
    // destructor uses to remove it.
    if (dispatcher != nullptr)
        replacedListener = dispatcher->AddEventListener(DerarServiceEvent::LEVEL_DATA_REPLACED,
                                                        [this](const Flash::Event&)
                                                        {
                                                            // InjectLevelData uses both pointers unchecked, so
                                                            // each of its callers has to test them first.
                                                            if (derarService != nullptr && levelsModel != nullptr)
                                                                InjectLevelData();
                                                        });
}

LevelLoadingService::~LevelLoadingService()
{
    if (dispatcher != nullptr)
        dispatcher->RemoveEventListener(DerarServiceEvent::LEVEL_DATA_REPLACED, replacedListener);
}

void LevelLoadingService::LoadLevels()
{
    // On this path LOADING_COMPLETE is not dispatched, so whoever waits for that event must not
    // count on it when a service is absent.
    if (derarService == nullptr || levelsModel == nullptr)
    {
        CLog::Error("LevelLoadingService: no game services or levels model; no levels loaded");
        return;
    }
    CreateLevels();
    levelsModel->SetIsEpisodeUnlocked(CalculateIsEpisodeUnlocked());
    InjectLevelData();
    Dispatch(LevelLoadingServiceEvent(LevelLoadingServiceEvent::LOADING_COMPLETE));
}

void LevelLoadingService::CreateLevels()
{
    const CVector<Derar::CStarLevelDefinition> definitions = derarService->GetSortedLevelDefinitions();
    // Definitions arrive sorted and the surplus beyond MAX_LEVELS is cut from the end, so the
    // first levels are the ones that stay.
    const int count = definitions.GetSize() < MAX_LEVELS ? definitions.GetSize() : MAX_LEVELS;
    for (int i = 0; i < count; ++i)
    {
        const Derar::CStarLevelDefinition& definition = definitions[i];
        const unsigned int id = static_cast<unsigned int>(definition.id);
        // Progress is joined to the definition by id; a level without a progress record takes its
        // lock, score and stars from a default CStarLevel.
        const Derar::CStarLevel star = GetStarLevel(id);
        CVector<unsigned int> targets;
        for (int target : definition.starScores)
            targets.PushBack(static_cast<unsigned int>(target));
        const SP<Level> level(new Level(id, derarService->GetEpisodeIdForLevel(id), star.locked, targets,
                                        static_cast<unsigned int>(star.score), static_cast<unsigned int>(star.stars),
                                        derarService->GetLevelTopList(id), star.unlockTime));
        levelsModel->AddLevel(level);
    }
}

// Linear search in which the first match wins. When nothing matches, the default object's id need
// not be the requested one, so callers should go on using their own id, as CreateLevels does.
Derar::CStarLevel LevelLoadingService::GetStarLevel(unsigned int levelId) const
{
    for (const Derar::CStarLevel& level : derarService->GetLevels())
    {
        if (level.id == static_cast<int>(levelId))
            return level;
    }
    return Derar::CStarLevel();
}

CVector<bool> LevelLoadingService::CalculateIsEpisodeUnlocked()
{
    // Flags are matched by position, not by episode id: entry i belongs to the i-th episode
    // definition. Three episodes with the first two open give true, true, false.
    CVector<bool> flags;
    for (const SP<EpisodeDefinition>& episode : derarService->GetEpisodeDefinitions())
        flags.PushBack(derarService->IsEpisodeUnlocked(CString(episode->GetId())));
    return flags;
}

// A level without a description keeps none: it reads nothing rather than an empty object.
void LevelLoadingService::InjectLevelData() const
{
    // The vector holds shared pointers, so the setters below change the level objects that the
    // model handed out, and nothing has to be written back.
    const CVector<SP<Level>> levels = levelsModel->GetLevels();
    for (const SP<Level>& level : levels)
    {
        const Json::CJsonNode* data = derarService->GetLevelData(level->GetId());
        if (data == nullptr)
        {
            CLog::Warning("LevelLoadingService: level %u has no description", level->GetId());
            continue;
        }
        // A new DTO for each level keeps fields of the previous level from showing through where
        // this description leaves them out.
        LevelDTO dto;
        dto.FromJsonObject(*data);
        InjectLevelDTO(*level, dto);
    }
}

void LevelLoadingService::InjectLevelDTO(Level& level, const LevelDTO& dto)
{
    level.SetNumberOfTurns(dto.GetNumberOfTurns());
    level.SetSpawnableItems(dto.GetSpawnableItems());
    level.SetItemTargets(dto.GetItemTargets());
    level.SetBoardState(dto.GetBoardState());
    level.SetSuggestedBoosterId(dto.GetSuggestedBoosterId());
    level.SetStealTypeId(dto.GetStealTypeId());
    level.SetContextualBoosterId(dto.GetContextualBoosterId());
    const GenericSwitcher::GameModeEnum* mode = GrellGameModeEnum::GetGameModeById(dto.GetGameMode());
    level.SetGameMode(mode);
    const SP<IGameModeConfigurationDTO> configuration = dto.GetGameModeConfiguration();
    // A description copied over an earlier one leaves nothing of the earlier mode behind.
    level.SetGameModeConfiguration(SP<IGameModeConfiguration>());
    if (!configuration)
        return;
    // Modes are compared by address with the enum's own instances. The static casts are unchecked:
    // they rely on the DTO having built the configuration type that belongs to its game mode. A
    // mode outside these three leaves the configuration empty.
    if (mode == &GrellGameModeEnum::GRELL_BOSS)
        level.SetGameModeConfiguration(SP<IGameModeConfiguration>(
            new BossGameModeConfiguration(static_cast<const BossGameModeConfigurationDTO&>(*configuration))));
    else if (mode == &GrellGameModeEnum::GRELL_CLASSIC)
        level.SetGameModeConfiguration(SP<IGameModeConfiguration>(
            new ClassicGameModeConfiguration(static_cast<const ClassicGameModeConfigurationDTO&>(*configuration))));
    else if (mode == &GrellGameModeEnum::GRELL_COLLECTION)
        level.SetGameModeConfiguration(SP<IGameModeConfiguration>(new CollectionGameModeConfiguration(
            static_cast<const CollectionGameModeConfigurationDTO&>(*configuration))));
}
