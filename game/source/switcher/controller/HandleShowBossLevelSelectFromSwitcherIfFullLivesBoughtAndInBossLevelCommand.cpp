/*
 * Leads from a boss level to the choice of its difficulty, by sending the event for the top bar
 * and then the one for the selection. The condition checked here is the game mode; lives are not
 * looked at.
 */
#include "switcher/controller/HandleShowBossLevelSelectFromSwitcherIfFullLivesBoughtAndInBossLevelCommand.h"

#include "boss/model/BossDifficultySelectionEnum.h"
#include "boss/view/BossEvent.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "shared/event/TopBarEvent.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

HandleShowBossLevelSelectFromSwitcherIfFullLivesBoughtAndInBossLevelCommand::
    HandleShowBossLevelSelectFromSwitcherIfFullLivesBoughtAndInBossLevelCommand(
        Robotlegs::ServiceLocator& locator, const SP<GenericSwitcher::ISwitcherLevel>& level)
    : Robotlegs::Command(locator), level(level)
{
}

void HandleShowBossLevelSelectFromSwitcherIfFullLivesBoughtAndInBossLevelCommand::Execute()
{
    // Game modes are compared by address, so a level must point to the shared GRELL_BOSS object
    // itself.
    if (dispatcher == nullptr || !level || level->GetGameMode() != &GrellGameModeEnum::GRELL_BOSS)
        return;
    dispatcher->DispatchEvent(TopBarEvent(TopBarEvent::SHOW_TOP_BAR));
    dispatcher->DispatchEvent(
        BossEvent(BossEvent::SHOW_DIFFICULTY_SELECTION, level->GetId(), &BossDifficultySelectionEnum::EASY));
}
