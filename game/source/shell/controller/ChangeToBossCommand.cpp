/*
 * Switches the shell to the boss screen for the level named in a StartBossEvent. Execute looks the
 * level up, wraps its id and episode id in startup parameters and hands a new BossModule to the
 * base class, which replaces the current module.
 */
#include "shell/controller/ChangeToBossCommand.h"

#include "boss/BossModule.h"
#include "boss/BossStartupParameters.h"
#include "core/base/CLog.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/BossCommunicator.h"
#include "shell/event/StartBossEvent.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/Level.h"
#include "shell/model/OnScreen.h"

ChangeToBossCommand::ChangeToBossCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event,
                                         IAssetManager* assetManager)
    : ChangeToModuleCommand(locator, EScreen::BOSS)
    , levelId(static_cast<const StartBossEvent&>(event).levelId)
    , assetManager(assetManager)
{
}

void ChangeToBossCommand::Execute()
{
    // Needed before the switch, where the base class has the communicators model start listening
    // to the new module.
    if (communicatorsModel != nullptr)
        communicatorsModel->EnsureCommunicator<BossCommunicator>();
    const ILevelsModel* levels = locator.Resolve<ILevelsModel>();
    // A missing model and an unknown id both give a null level, so one check covers both.
    const SP<Level> level = levels != nullptr ? levels->GetLevelById(levelId) : SP<Level>();
    if (!level)
    {
        CLog::Error("ChangeToBossCommand: there is no level %u; the screen stays as it is", levelId);
        return;
    }
    const SP<BossLevelDTO> boss(
        new BossLevelDTO(level->GetId(), level->GetEpisosdeId(), CVector<SP<BossLevelSoftCurrencyInfoDTO>>()));
    LoadAssetsAndSetModule(
        SP<IModule>(new BossModule(SP<BossStartupParameters>(new BossStartupParameters(boss)), assetManager)));
}
