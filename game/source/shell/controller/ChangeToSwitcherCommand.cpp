/*
 * Switches the shell to the screen that plays a level. Execute has CreateStartupParameters gather
 * the level description, toplist, boosters and shell services; a null result ends the command
 * before the camera, the input or the current module is touched. Otherwise it resets camera, input
 * and particles, builds the module, applies a configured seed, prepares the communicator and the
 * result reporter, and lets the base class make the module current. Last, it reports the move to
 * the game.
 */
#include "shell/controller/ChangeToSwitcherCommand.h"

#include "app/GorvaneCameras.h"
#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/base/CLog.h"
#include "core/particles/CParticleSystem.h"
#include "genericswitcher/input/SceneObjectInputManager.h"
#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/view/ModalViewCoordinator.h"
#include "shell/FirstLevelSettings.h"
#include "shell/GrellSwitcherCommunicator.h"
#include "shell/LevelResultReporter.h"
#include "shell/controller/ChangeToSwitcherModuleCommand.h"
#include "shell/event/GameStateTrackingEvent.h"
#include "shell/event/StartLevelEvent.h"
#include "shell/model/AttemptsModel.h"
#include "shell/model/AudioHandler.h"
#include "shell/model/Booster.h"
#include "shell/model/BoosterDescription.h"
#include "shell/model/BoosterIdToNameMapping.h"
#include "shell/model/BoostersModel.h"
#include "shell/model/BossDifficultySelectionModel.h"
#include "shell/model/BossPowerUpProductMappingModel.h"
#include "shell/model/CollectiblesDescriptionModel.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/model/EntityIdToNameMapping.h"
#include "shell/model/ILevelOutputCalculator.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/ILifeModel.h"
#include "shell/model/Level.h"
#include "shell/model/OnScreen.h"
#include "shell/service/IDerarService.h"
#include "shell/service/IProductAndItemTypeHandler.h"
#include "shell/util/ConvertUtils.h"
#include "switcher/GrellSwitcherModule.h"
#include "switcher/GrellSwitcherStartupParameters.h"
#include "switcher/model/GrellSwitcherLevelDTO.h"
#include "switcher/model/GrellSwitcherToplistDTO.h"
#include "switcher/service/EntityDescriptionLoaderService.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

namespace
{
// The pre-game boosters: extra moves, the chameleon and the whirlwind, which the level dialog
// sells and no boosters panel holds.
const unsigned int EXTRA_MOVES_PRE_GAME = 6101;
const unsigned int CHAMELEON_PRE_GAME = 6103;
const unsigned int WHIRLWIND_PRE_GAME = 6105;
} // namespace

// Only the level id is kept from the event. The cast is unchecked, so the command must be run for
// a StartLevelEvent.
ChangeToSwitcherCommand::ChangeToSwitcherCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : ChangeToModuleCommand(locator, EScreen::LEVEL), levelId(static_cast<const StartLevelEvent&>(event).GetLevelId())
{
}

// Picks the pre-game boosters the player has in stock. They are recognised by item type, but what
// is returned is the description id: a booster of type 6103 with amount 2 and description id 7
// adds a single 7. Without a boosters model the list is empty.
CVector<unsigned int> ChangeToSwitcherCommand::GetBoostersToBeUsedInstantly() const
{
    CVector<unsigned int> ids;
    const BoostersModel* boosters = locator.Resolve<BoostersModel>();
    if (boosters == nullptr)
        return ids;
    for (const SP<Booster>& booster : boosters->GetBoosters())
    {
        // The booster or its description may be null; such an entry is skipped and the search goes
        // on.
        if (!booster || !booster->GetDescription())
            continue;
        const unsigned int type = booster->GetDescription()->GetItemTypeId();
        if ((type == EXTRA_MOVES_PRE_GAME || type == CHAMELEON_PRE_GAME || type == WHIRLWIND_PRE_GAME) &&
            booster->GetAmount() > 0)
            ids.PushBack(booster->GetDescription()->GetId());
    }
    return ids;
}

// Returns null when the level or a required service is missing, and Execute then leaves the screen
// alone. Boosters, attempts and the difficulty model are optional and are checked where they are
// used.
SP<GrellSwitcherStartupParameters> ChangeToSwitcherCommand::CreateStartupParameters()
{
    IDerarService* derar = locator.Resolve<IDerarService>();
    ILevelsModel* levels = locator.Resolve<ILevelsModel>();
    BossDifficultySelectionModel* difficulty = locator.Resolve<BossDifficultySelectionModel>();
    CollectiblesDescriptionModel* collectibles = locator.Resolve<CollectiblesDescriptionModel>();
    ILevelOutputCalculator* outputs = locator.Resolve<ILevelOutputCalculator>();
    BossPowerUpProductMappingModel* powerUps = locator.Resolve<BossPowerUpProductMappingModel>();
    const SP<Level> level = levels != nullptr ? levels->GetLevelById(levelId) : SP<Level>();
    // One message covers all five conditions, so the log line also appears when the level exists
    // but a service does not.
    if (!level || derar == nullptr || collectibles == nullptr || outputs == nullptr || powerUps == nullptr)
    {
        CLog::Error("ChangeToSwitcherCommand: there is no level %u to play; the screen stays as it is", levelId);
        return SP<GrellSwitcherStartupParameters>();
    }

    // The difficulty chosen last belongs to this level only when it is the boss level waiting.
    const BossDifficultySelectionEnum* chosen =
        difficulty != nullptr && difficulty->GetLevelId() == levelId ? difficulty->GetDifficulty() : nullptr;
    // The chosen difficulty is null when the last choice was made for another level, and is passed
    // to the converter as null. The dereferenced services were checked above.
    const SP<GrellSwitcherLevelDTO> description =
        ConvertUtils::ConvertLevelToGrellSwitcherLevelDTO(level, chosen, *collectibles, *derar, *outputs, *powerUps);
    const SP<GrellSwitcherToplistDTO> toplist =
        ConvertUtils::ConvertTopListDtoToSwitcherToplistDTO(levelId, derar->GetLevelTopList(levelId), *derar);

    GrellSwitcherContextServiceLocatorParameters shell;
    shell.coreSystems = locator.Resolve<ICoreSystems>();
    shell.assetManager = locator.Resolve<IAssetManager>();
    shell.derarService = derar;
    shell.productAndItemTypeHandler = locator.Resolve<IProductAndItemTypeHandler>();
    shell.boosterIdToNameMapping = locator.Resolve<BoosterIdToNameMapping>();
    shell.entityIdToNameMapping = locator.Resolve<EntityIdToNameMapping>();
    shell.entityDescriptionsModel = locator.Resolve<GenericSwitcher::EntityDescriptionsModel>();
    shell.entityDescriptionLoaderService = locator.Resolve<EntityDescriptionLoaderService>();
    shell.cameras = locator.Resolve<GorvaneCameras>();
    // Without an attempts model the count keeps its initial value.
    if (const AttemptsModel* attempts = locator.Resolve<AttemptsModel>())
        shell.numberOfAttempts = attempts->GetNumberOfFailedAttempts();
    shell.modalViewCoordinator = locator.Resolve<ModalViewCoordinator>();
    shell.lifeModel = locator.Resolve<ILifeModel>();
    shell.onScreen = locator.Resolve<OnScreen>();
    shell.isFacebookConnected = derar->IsFacebookConnected();
    shell.isFacebookAuthenticated = derar->IsFacebookUserAuthenticated();

    SP<GrellSwitcherStartupParameters> parameters(
        new GrellSwitcherStartupParameters(description, toplist, shell, locator.Resolve<IAudioHandler>()));
    // GetBoosters gives access to the list inside parameters, so the assignment fills it in place.
    if (BoostersModel* boosters = locator.Resolve<BoostersModel>())
        parameters->GetBoosters() = ConvertUtils::ConvertBoostersToSwitcherBoosterDTOs(boosters->GetBoosters());
    parameters->GetBoostersToUseInstantly() = GetBoostersToBeUsedInstantly();
    return parameters;
}

void ChangeToSwitcherCommand::Execute()
{
    ICoreSystems* coreSystems = locator.Resolve<ICoreSystems>();
    // Has to come before the resets below: a level that cannot be played must leave camera, layers
    // and effects as the current screen has them.
    const SP<GrellSwitcherStartupParameters> parameters = CreateStartupParameters();
    if (!parameters)
        return;
    if (GorvaneCameras* cameras = locator.Resolve<GorvaneCameras>())
        cameras->mScrollingCamera.Reset();
    if (coreSystems != nullptr)
    {
        if (GenericSwitcher::SceneObjectInputManager* input = coreSystems->GetSceneObjectInputManager())
        {
            // A layer the old screen had switched off would otherwise stay off in the level.
            input->EnableAllLayers();
            input->ClearSceneObjectHierarchyStack();
        }
        if (CParticleSystem* particles = coreSystems->GetNewParticleSystem())
            particles->ClearEffects();
    }

    const SP<GrellSwitcherModule> switcher(new GrellSwitcherModule(parameters));
    // The seed is applied before the module is made current, so it is in place when the level
    // starts.
    if (FirstLevelSettings::HasSeed())
        ChangeToSwitcherModuleCommand::UseSeed(*switcher, FirstLevelSettings::GetSeed());
    // Needed before the switch: there the base class tells the communicators model to listen to
    // the new module.
    if (communicatorsModel != nullptr)
        communicatorsModel->EnsureCommunicator<GrellSwitcherCommunicator>();
    // Registration comes first so that the Resolve below can find the reporter. The reset precedes
    // the module switch, so the reporter is back in its starting state by the time the new level
    // can send a result.
    locator.RegisterSingleton<LevelResultReporter, LevelResultReporter>();
    if (LevelResultReporter* reporter = locator.Resolve<LevelResultReporter>())
        reporter->Reset();
    LoadAssetsAndSetModule(SP<IModule>(switcher));
    // Follows the switch, so listeners hear of the move when the level's module is already
    // current.
    dispatcher->DispatchEvent(GameStateTrackingEvent(GameStateTrackingEvent::MOVE_TO_GAME_STATE));
}
