/*
 * Decides whether a level picked by the player may start. The bars are hidden first, then the
 * lives are checked, then the level and its mode; only a classic or collection level leads to a
 * start event.
 */
#include "shell/controller/HandleLevelSelectedCommand.h"

#include "core/base/CLog.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/BottomBarEvent.h"
#include "shared/event/LevelSelectedEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shell/event/NotEnoughLivesEvent.h"
#include "shell/event/StartLevelEvent.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/ILifeModel.h"
#include "shell/model/Level.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

HandleLevelSelectedCommand::HandleLevelSelectedCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator)
    , levels(locator.Resolve<ILevelsModel>())
    , lives(locator.Resolve<ILifeModel>())
    , levelId(static_cast<const LevelSelectedEvent&>(event).levelId)
{
}

void HandleLevelSelectedCommand::Execute()
{
    dispatcher->DispatchEvent(TopBarEvent(TopBarEvent::HIDE_TOP_BAR));
    dispatcher->DispatchEvent(BottomBarEvent(BottomBarEvent::HIDE_BOTTOM_BAR));
    // A missing life model does not block the start; only a count of exactly 0 does. The event
    // carries the level id, so its listeners know which level was wanted.
    if (lives != nullptr && lives->GetLives() == 0)
    {
        dispatcher->DispatchEvent(NotEnoughLivesEvent(NotEnoughLivesEvent::NOT_ENOUGH_LIVES, levelId));
        return;
    }
    const SP<Level> level = levels != nullptr ? levels->GetLevelById(levelId) : SP<Level>();
    if (!level)
    {
        CLog::Error("HandleLevelSelectedCommand: there is no level %u; nothing starts", levelId);
        return;
    }
    const GenericSwitcher::GameModeEnum* mode = level->GetGameMode();
    // Modes are compared by address, so they must be the shared enum objects. Any other mode ends
    // here without an event or a log entry.
    if (mode == &GrellGameModeEnum::GRELL_CLASSIC || mode == &GrellGameModeEnum::GRELL_COLLECTION)
        dispatcher->DispatchEvent(StartLevelEvent(StartLevelEvent::START_LEVEL, levelId));
}
