#include "genericswitcher/controller/command/UseBoostersThatShouldBeUsedInstantlyCommand.h"

#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/event/UseBoosterEvent.h"
#include "genericswitcher/model/SwitcherStartupParameters.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

namespace GenericSwitcher
{
UseBoostersThatShouldBeUsedInstantlyCommand::UseBoostersThatShouldBeUsedInstantlyCommand(
    Robotlegs::ServiceLocator& locator, const Flash::Event&, Robotlegs::AsyncCommandManager::AsyncCreationToken& token)
    : Robotlegs::AsyncCommand(locator, token)
    , startupParameters(locator.Resolve<SwitcherStartupParameters>())
    , next(0)
    , moveStarted(false)
    , listeners(dispatcher, 4)
{
}

UseBoostersThatShouldBeUsedInstantlyCommand::~UseBoostersThatShouldBeUsedInstantlyCommand() {}

void UseBoostersThatShouldBeUsedInstantlyCommand::Execute()
{
    // Nearly every level starts with no booster to use: nothing to copy, no listeners to add.
    if (startupParameters == nullptr || dispatcher == nullptr ||
        startupParameters->GetBoostersToUseInstantly().GetSize() == 0)
    {
        CompleteCommand();
        return;
    }
    // A copy: a use may end the level and with it the parameters' list.
    boosterIds = startupParameters->GetBoostersToUseInstantly();
    listeners.AddEventListener(PlayerMoveEvent::STARTED,
                               [this](const Flash::Event& event)
                               {
                                   if (static_cast<const PlayerMoveEvent&>(event).moveType == PlayerMoveEvent::BOOSTER)
                                       moveStarted = true;
                               });
    // Listeners of ENDED added before this one have begun the new turn, or the game's end, by
    // the time it hears the move has ended: the board is free for the next booster.
    listeners.AddEventListener(PlayerMoveEvent::ENDED,
                               [this](const Flash::Event& event)
                               {
                                   if (moveStarted &&
                                       static_cast<const PlayerMoveEvent&>(event).moveType == PlayerMoveEvent::BOOSTER)
                                       UseNext();
                               });
    listeners.AddEventListener(GameEvent::GAME_ENDING, [this](const Flash::Event&) { CompleteCommand(); });
    listeners.AddEventListener(GameEvent::GAME_ENDED, [this](const Flash::Event&) { CompleteCommand(); });
    UseNext();
}

void UseBoostersThatShouldBeUsedInstantlyCommand::UseNext()
{
    while (!IsCompleted() && next < boosterIds.GetSize())
    {
        moveStarted = false;
        dispatcher->DispatchEvent(UseBoosterEvent(UseBoosterEvent::USE_BOOSTER, boosterIds[next++], false));
        if (moveStarted)
            return;
    }
    if (!IsCompleted())
        CompleteCommand();
}

void UseBoostersThatShouldBeUsedInstantlyCommand::OnCommandComplete() { listeners.RemoveAllListeners(); }
} // namespace GenericSwitcher
