/*
 * Starts a level file as a running switcher module. Execute takes the level id from the file name,
 * reads the level with the score thresholds that apply to it, swaps in the shell's rewards when
 * the shell knows the level, and hands the shell's models and services to a new module. A fixed
 * seed, if given, is registered on that module before its assets load, and its source is held in a
 * static owner so that it outlives the command. An unreadable level ends the run before any model
 * or screen is touched.
 */
#include "shell/controller/ChangeToSwitcherModuleCommand.h"

#include "app/GorvaneCameras.h"
#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/base/CLog.h"
#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "genericswitcher/model/ISeedSource.h"
#include "genericswitcher/model/ReplaySeedSource.h"
#include "robotlegs/Context.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/view/ModalViewCoordinator.h"
#include "shell/GrellSwitcherCommunicator.h"
#include "shell/LevelResultReporter.h"
#include "shell/model/BoosterIdToNameMapping.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/model/EntityIdToNameMapping.h"
#include "shell/model/ILevelOutputCalculator.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/Level.h"
#include "shell/model/OnScreen.h"
#include "shell/service/IProductAndItemTypeHandler.h"
#include "switcher/GrellSwitcherModule.h"
#include "switcher/GrellSwitcherStartupParameters.h"
#include "switcher/model/GrellClassicSwitcherGameModeConfigurationDTO.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "switcher/model/GrellSwitcherLevelDTO.h"
#include "switcher/service/EntityDescriptionLoaderService.h"
#include "switcher/util/GrellSwitcherLevelFile.h"

#include <memory>

namespace
{
// The seed source of the level that runs; a new level replaces it.
std::unique_ptr<GenericSwitcher::ReplaySeedSource>& SeedSource()
{
    // The static keeps the source alive after the command is gone, because the module's locator is
    // given only a raw pointer to it.
    static std::unique_ptr<GenericSwitcher::ReplaySeedSource> source;
    return source;
}

// A classic level the shell knows shows the coins the shell pays for its stars.
SP<GrellSwitcherLevelDTO> WithShellRewards(const SP<GrellSwitcherLevelDTO>& level, ILevelOutputCalculator* outputs)
{
    // Without a calculator, or for any mode other than classic, the caller gets back the very
    // level it passed in, with the rewards read from the file.
    if (outputs == nullptr || level->GetGameMode() != &GrellGameModeEnum::GRELL_CLASSIC)
        return level;
    // The rewards depend on the level id alone, so two files with the same id show the same coins.
    const SP<const GenericSwitcher::ISwitcherGameModeConfiguration> rewards(
        new GrellClassicSwitcherGameModeConfigurationDTO(outputs->CalculateOutputs(level->GetId())));
    // The rewards go in through the constructor, so a new DTO is built and every other value is
    // carried over from the level that was read.
    SP<GrellSwitcherLevelDTO> result(
        new GrellSwitcherLevelDTO(level->GetId(), level->GetEpisodeId(), level->GetNumberOfTurns(),
                                  level->GetSpawnableItems(), level->GetScoreTargets(), level->GetItemTargets(),
                                  level->GetBoardState(), level->GetGameMode(), rewards, level->GetTunnels()));
    // These three ids are not constructor arguments; without the setters the rebuilt level would
    // lose them. A further property set this way on the DTO has to be copied here too.
    result->SetSuggestedBoosterId(level->GetSuggestedBoosterId());
    result->SetStealTypeId(level->GetStealTypeId());
    result->SetContextualBoosterId(level->GetContextualBoosterId());
    return result;
}
} // namespace

const CVector<unsigned int>& ChangeToSwitcherModuleCommand::DefaultScoreTargets()
{
    // Built on the first call and kept for the whole run, so callers may hold the returned
    // reference.
    static const CVector<unsigned int> targets = []()
    {
        // The values stand in ascending order and apply when the shell has no thresholds for the
        // level.
        CVector<unsigned int> values;
        values.PushBack(30);
        values.PushBack(60);
        values.PushBack(90);
        return values;
    }();
    return targets;
}

// Fixes the module's randomness by registering a replaying seed source in the module's own
// locator, not the shell's. It must run before the module starts to draw seeds.
void ChangeToSwitcherModuleCommand::UseSeed(GrellSwitcherModule& switcher, unsigned int seed)
{
    // The assignment destroys the source of the previous seeded level, so a module that still
    // holds that pointer must not use it after this.
    SeedSource() = std::make_unique<GenericSwitcher::ReplaySeedSource>(seed);
    // The locator receives a plain pointer and the static owner keeps the ownership, so the source
    // has to stay in place as long as this module runs.
    switcher.GetContext()
        ->GetLocator()
        .RegisterUnmanagedSingleton<GenericSwitcher::ISeedSource, GenericSwitcher::ReplaySeedSource>(
            SeedSource().get());
}

// The seed counts only when hasSeed is true, which lets 0 be passed as a real seed. The success
// flag starts as false and turns true only at the end of Execute.
ChangeToSwitcherModuleCommand::ChangeToSwitcherModuleCommand(Robotlegs::ServiceLocator& locator,
                                                             const std::string& levelFile, bool hasSeed,
                                                             unsigned int seed)
    : ChangeToModuleCommand(locator, EScreen::LEVEL)
    , levelFile(levelFile)
    , hasSeed(hasSeed)
    , seed(seed)
    , succeeded(false)
{
}

void ChangeToSwitcherModuleCommand::Execute()
{
    // The file name is the only source of the id, so renaming a level file changes which known
    // level its thresholds and rewards come from.
    const unsigned int levelId = GrellSwitcherLevelFile::LevelIdFromFileName(levelFile.c_str());
    const ILevelsModel* levels = locator.Resolve<ILevelsModel>();
    // A missing levels model is treated like an unknown level: the default thresholds and the
    // file's own rewards are used.
    const SP<Level> known = levels != nullptr ? levels->GetLevelById(levelId) : SP<Level>();
    // The stars are judged by the thresholds the kept progression judges this level by.
    const CVector<unsigned int>& scoreTargets =
        known && known->GetScoreTargets().GetSize() > 0 ? known->GetScoreTargets() : DefaultScoreTargets();
    SP<GrellSwitcherLevelDTO> level;
    // Both a failed read and a read that leaves the pointer empty end here, as the code below
    // dereferences the level.
    if (!GrellSwitcherLevelFile::Read(levelFile.c_str(), levelId, scoreTargets, level) || level.IsNull())
    {
        CLog::Error("ChangeToSwitcherModuleCommand: %s holds no level; the screen stays as it is", levelFile.c_str());
        return;
    }
    // Only a level found in the levels model gets shell rewards; a file with an unknown id keeps
    // what it holds.
    if (known)
        level = WithShellRewards(level, locator.Resolve<ILevelOutputCalculator>());

    // The shell's entity descriptions and names, read once.
    EntityDescriptionLoaderService* loader = locator.Resolve<EntityDescriptionLoaderService>();
    GenericSwitcher::EntityDescriptionsModel* descriptions =
        locator.Resolve<GenericSwitcher::EntityDescriptionsModel>();
    EntityIdToNameMapping* entityNames = locator.Resolve<EntityIdToNameMapping>();
    BoosterIdToNameMapping* boosterNames = locator.Resolve<BoosterIdToNameMapping>();
    // An empty description list is the sign that nothing has been loaded yet. On later levels the
    // whole block is skipped, name mappings included.
    if (loader != nullptr && descriptions != nullptr && descriptions->GetEntityDescriptions().GetSize() == 0)
    {
        // Loading comes first, because the entity names are then taken from the descriptions
        // model.
        loader->Load();
        if (entityNames != nullptr)
            entityNames->AddEntityDescriptions(*descriptions);
        if (boosterNames != nullptr)
            boosterNames->ReadBundleFile("res/boosters.json");
    }

    // The services are passed on as resolved; apart from the checks above, a null goes through to
    // the module unchanged.
    GrellSwitcherContextServiceLocatorParameters shell;
    shell.coreSystems = locator.Resolve<ICoreSystems>();
    shell.assetManager = locator.Resolve<IAssetManager>();
    shell.boosterIdToNameMapping = boosterNames;
    shell.entityIdToNameMapping = entityNames;
    shell.entityDescriptionsModel = descriptions;
    shell.entityDescriptionLoaderService = loader;
    shell.cameras = locator.Resolve<GorvaneCameras>();
    shell.modalViewCoordinator = locator.Resolve<ModalViewCoordinator>();
    shell.onScreen = locator.Resolve<OnScreen>();
    // The out-of-moves offer prices its bundle from the shell's catalogue, online as from the map.
    shell.productAndItemTypeHandler = locator.Resolve<IProductAndItemTypeHandler>();
    // The toplist is passed as an empty pointer, so the level starts without one.
    const SP<GrellSwitcherStartupParameters> parameters(
        new GrellSwitcherStartupParameters(level, SP<GrellSwitcherToplistDTO>(), shell, nullptr));
    const SP<GrellSwitcherModule> switcher(new GrellSwitcherModule(parameters));
    // This has to come before the assets are loaded below. Without a seed nothing is registered
    // here.
    if (hasSeed)
        UseSeed(*switcher, seed);

    if (communicatorsModel != nullptr)
        communicatorsModel->EnsureCommunicator<GrellSwitcherCommunicator>();
    // Registered before it is resolved, so that the lookup on the next line can find it.
    locator.RegisterSingleton<LevelResultReporter, LevelResultReporter>();
    // The reset clears what the reporter kept from an earlier level before the new one runs.
    if (LevelResultReporter* reporter = locator.Resolve<LevelResultReporter>())
        reporter->Reset();
    // Success means that the level was read and its module built; it is set before the assets load
    // and says nothing about their outcome.
    succeeded = true;
    LoadAssetsAndSetModule(SP<IModule>(switcher));
}
