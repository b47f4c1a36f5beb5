/*
 * Starts the preparation of the game once both the match patterns and the entity descriptions are
 * there. No count of finished loads is kept: each run asks both loaders afresh, so a run that
 * comes too early does nothing.
 */
#include "switcher/controller/PrepareGameIfAllDataHasBeenLoadedCommand.h"

#include "genericswitcher/event/GameEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/model/LevelFlowModel.h"
#include "switcher/service/EntityDescriptionLoaderService.h"
#include "switcher/service/MatchPatternsLoaderService.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

PrepareGameIfAllDataHasBeenLoadedCommand::PrepareGameIfAllDataHasBeenLoadedCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , matchPatternsLoader(locator.Resolve<MatchPatternsLoaderService>())
    , entityDescriptionLoader(locator.Resolve<EntityDescriptionLoaderService>())
    , levelFlow(locator.Resolve<LevelFlowModel>())
{
}

bool PrepareGameIfAllDataHasBeenLoadedCommand::HasAllDataBeenLoaded() const
{
    // A loader that could not be resolved counts as not loaded.
    return matchPatternsLoader != nullptr && matchPatternsLoader->HasDataBeenLoaded() &&
           entityDescriptionLoader != nullptr && entityDescriptionLoader->HasDataBeenLoaded();
}

void PrepareGameIfAllDataHasBeenLoadedCommand::Execute()
{
    if (dispatcher == nullptr || !HasAllDataBeenLoaded())
        return;
    // Both loads report on the level's dispatcher when the level has its own entity loader; a
    // second preparation would fill the board again under a running game.
    if (levelFlow != nullptr)
    {
        if (levelFlow->IsGamePrepared())
            return;
        // Set before the events go out, so a listener that causes this command to run again during
        // PREPARE_GAME finds the game already prepared.
        levelFlow->SetGamePrepared();
    }
    dispatcher->DispatchEvent(GenericSwitcher::GameEvent(GenericSwitcher::GameEvent::PREPARE_GAME));
    dispatcher->DispatchEvent(GenericSwitcher::GameEvent(GenericSwitcher::GameEvent::GAME_PREPARED));
}
