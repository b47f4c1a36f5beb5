/*
 * Switches the shell to the map screen. Execute clears leftover input and particle state, builds a
 * MapModule from CreateStartupParameters, lets the base class make it current and then reports the
 * move. CreateStartupParameters copies levels, progress, user, boosters and collectibles from the
 * shell's models and service into one object, and adds pointers to the shell services the map
 * works with. When a required one is missing the map still opens, with default parameters.
 */
#include "shell/controller/ChangeToMapCommand.h"

#include "app/GorvaneCameras.h"
#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "collection/AppCollectiblesDto.h"
#include "core/base/CLog.h"
#include "core/particles/CParticleSystem.h"
#include "genericswitcher/input/SceneObjectInputManager.h"
#include "map/MapModule.h"
#include "map/MapStartupParameters.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/view/ModalViewCoordinator.h"
#include "shell/MapCommunicator.h"
#include "shell/event/GameStateTrackingEvent.h"
#include "shell/model/AudioHandler.h"
#include "shell/model/BoosterIdToNameMapping.h"
#include "shell/model/BoostersModel.h"
#include "shell/model/BossPowerUpProductMappingModel.h"
#include "shell/model/CollectiblesDescriptionModel.h"
#include "shell/model/CollectionModel.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/model/EntityIdToNameMapping.h"
#include "shell/model/ICollaborationModel.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/ILifeModel.h"
#include "shell/model/Level.h"
#include "shell/model/OnScreen.h"
#include "shell/model/RecentProgressionHelper.h"
#include "shell/model/Tutorial/TutorialModel.h"
#include "shell/service/IDerarService.h"
#include "shell/service/IProductAndItemTypeHandler.h"
#include "shell/util/ConvertUtils.h"
#include "vedozorari/socialuser/CAppSocialUser.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

ChangeToMapCommand::ChangeToMapCommand(Robotlegs::ServiceLocator& locator)
    : ChangeToModuleCommand(locator, EScreen::MAP)
{
}

// Finds the episode number of a level by a linear search that skips null entries. An id that
// matches no level gives 0, the same value CreateStartupParameters uses when no level is unlocked.
unsigned int ChangeToMapCommand::GetEpisodeIdWithLevelId(const CVector<SP<Level>>& levels, unsigned int levelId)
{
    for (const SP<Level>& level : levels)
    {
        if (level && level->GetId() == levelId)
            return ConvertUtils::EpisodeNumber(level->GetEpisosdeId());
    }
    return 0;
}

// Returns an object on both paths, never null, so Execute can build the module without a check.
SP<MapStartupParameters> ChangeToMapCommand::CreateStartupParameters()
{
    SP<MapStartupParameters> parameters(new MapStartupParameters());
    IDerarService* derar = locator.Resolve<IDerarService>();
    CollectiblesDescriptionModel* collectibles = locator.Resolve<CollectiblesDescriptionModel>();
    ILevelsModel* levels = locator.Resolve<ILevelsModel>();
    BoostersModel* boosters = locator.Resolve<BoostersModel>();
    ICollaborationModel* collaborations = locator.Resolve<ICollaborationModel>();
    BossPowerUpProductMappingModel* powerUps = locator.Resolve<BossPowerUpProductMappingModel>();
    // Done before the early return below, because the map is started even then and the switch
    // needs a communicator to listen to it.
    if (communicatorsModel != nullptr)
        communicatorsModel->EnsureCommunicator<MapCommunicator>();
    // These four are required because they are dereferenced below without another check; boosters
    // and collaborations are tested where they are used and may be missing.
    if (derar == nullptr || collectibles == nullptr || levels == nullptr || powerUps == nullptr)
    {
        CLog::Error("ChangeToMapCommand: the shell's levels are missing; the map starts empty");
        return parameters;
    }
    RecentProgressionHelper progression(locator);

    parameters->SetMapLevelDTOs(
        ConvertUtils::ConvertLevelsToMapLevelDTOs(levels->GetLevels(), *derar, *collectibles, *powerUps));
    parameters->SetIsEpisodeUnlocked(levels->GetIsEpisodeUnlocked());
    // With no level unlocked there is no episode to read: the map starts in episode 0.
    const unsigned int lastUnlocked = levels->GetLastUnlockedLevelId();
    parameters->SetLastEpisodeId(
        lastUnlocked != 0 ? ConvertUtils::EpisodeNumber(derar->GetEpisodeIdForLevel(lastUnlocked)) : 0u);
    parameters->SetLastUnlockedLevelId(lastUnlocked);
    // Without a current user the id and name keep the values the parameters were constructed with.
    if (const SP<Vedozorari::CAppSocialUser> user = derar->GetCurrentSocialUser())
    {
        parameters->SetCurrentUserId(user->userId);
        parameters->SetCurrentUserName(SP<CString>(new CString(user->name)));
    }
    // Reached only when the required services are there, so the empty start above leaves the
    // recent progression unread.
    parameters->SetRecentProgression(progression.CreateRecentProgressionAndResetProgressionModel());
    parameters->SetLastPlayedEpisodeId(GetEpisodeIdWithLevelId(levels->GetLevels(), levels->GetLastPlayedLevelId()));
    parameters->SetLastPlayedLevelId(levels->GetLastPlayedLevelId());
    if (collaborations != nullptr)
        parameters->SetCollaborations(
            ConvertUtils::ConvertCollaborationsToMapCollaborations(collaborations->GetCollaborations(), *derar));
    if (boosters != nullptr)
        parameters->SetMapBoosterDTOs(ConvertUtils::ConvertBoostersToMapBoosterDTOs(boosters->GetBoosters()));
    CVector<unsigned int> owned;
    // The service lists ids as long long while the map takes unsigned int, so an id has to fit 32
    // bits to survive the cast; 4294967297 would become 1.
    for (long long id : derar->GetCollectibles().GetCollectibles())
        owned.PushBack(static_cast<unsigned int>(id));
    parameters->SetOwnCollectibleIds(owned);
    parameters->isFacebookUserAuthenticated = derar->IsFacebookUserAuthenticated();
    parameters->isFacebookConnected = derar->IsFacebookConnected();
    parameters->audioHandler = locator.Resolve<IAudioHandler>();

    // A reference, not a copy: the assignments below write straight into parameters.
    MapContextServiceLocatorParameters& shell = parameters->serviceLocatorParameters;
    shell.coreSystems = locator.Resolve<ICoreSystems>();
    shell.assetManager = locator.Resolve<IAssetManager>();
    shell.boosterIdToNameMapping = locator.Resolve<BoosterIdToNameMapping>();
    shell.entityIdToNameMapping = locator.Resolve<EntityIdToNameMapping>();
    shell.cameras = locator.Resolve<GorvaneCameras>();
    shell.productAndItemTypeHandler = locator.Resolve<IProductAndItemTypeHandler>();
    shell.modalViewCoordinator = locator.Resolve<ModalViewCoordinator>();
    shell.collectionModel = locator.Resolve<CollectionModel>();
    shell.lifeModel = locator.Resolve<ILifeModel>();
    shell.onScreen = locator.Resolve<OnScreen>();
    shell.tutorialModel = locator.Resolve<TutorialModel>();
    return parameters;
}

void ChangeToMapCommand::Execute()
{
    if (ICoreSystems* coreSystems = locator.Resolve<ICoreSystems>())
    {
        if (GenericSwitcher::SceneObjectInputManager* input = coreSystems->GetSceneObjectInputManager())
            input->ClearSceneObjectHierarchyStack();
        if (CParticleSystem* particles = coreSystems->GetNewParticleSystem())
            particles->ClearEffects();
    }
    // The parameters are built before the base class ends the old screen, so the models are read
    // while that screen is still running.
    LoadAssetsAndSetModule(SP<IModule>(new MapModule(CreateStartupParameters())));
    // Sent once the module switch has returned, so listeners find the map already current.
    dispatcher->DispatchEvent(GameStateTrackingEvent(GameStateTrackingEvent::MOVE_TO_MAP_STATE));
}
