/*
 * Chooses how the ending of a level continues. If the rules report all requirements met, the game
 * is announced as ended straight away; otherwise the event for the end game swipe is sent instead.
 */
#include "switcher/controller/HandleGameEndingCommand.h"

#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/model/IGameRules.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/event/EndGameSwipeEvent.h"
#include "switcher/model/SwitcherAttemptsModel.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

HandleGameEndingCommand::HandleGameEndingCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , gameRules(locator.Resolve<GenericSwitcher::IGameRules>())
    , attemptsModel(locator.Resolve<SwitcherAttemptsModel>())
    , level(locator.Resolve<GenericSwitcher::ISwitcherLevel>())
{
}

void HandleGameEndingCommand::Execute()
{
    if (dispatcher == nullptr)
        return;
    // Without rules the requirements count as not met, so the swipe event is sent then as well.
    if (gameRules != nullptr && gameRules->HasMetAllRequirementsForLevel())
        dispatcher->DispatchEvent(GenericSwitcher::GameEvent(GenericSwitcher::GameEvent::GAME_ENDED));
    else
        dispatcher->DispatchEvent(EndGameSwipeEvent(EndGameSwipeEvent::SHOW_END_GAME_SWIPE));
}
