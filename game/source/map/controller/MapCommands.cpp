/*
 * Carries the map's startup data and events between the service locator's models, the map's
 * dispatcher and MapCommunication. Commands look up what they need in the locator, some on
 * construction and others in Execute, and do nothing with a collaborator that is missing. Startup
 * parameters flow inwards into the connection, level, booster and collection models, while map
 * events and the chosen level flow outwards through MapCommunication. MapStartupCommand has a
 * fixed order: levels first, then the events that announce the start.
 */
#include "map/controller/MapCommands.h"

#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "map/MapCommunication.h"
#include "map/MapStartupParameters.h"
#include "map/event/MapEvent.h"
#include "map/model/MapBoostersModel.h"
#include "map/model/MapCollectionsModel.h"
#include "map/model/MapLevelsModel.h"
#include "robotlegs/ContextEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/LevelInfoPlayButtonClickedEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shared/model/IConnectionStatusModel.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

InitialiseConnectionStatusModelCommand::InitialiseConnectionStatusModelCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , model(locator.Resolve<IConnectionStatusModel>())
    , startupParameters(locator.Resolve<MapStartupParameters>())
{
}

void InitialiseConnectionStatusModelCommand::Execute()
{
    if (model != nullptr && startupParameters != nullptr)
        model->Initialise(startupParameters->isFacebookConnected, startupParameters->isFacebookUserAuthenticated);
}

UpdateConnectionStatusModelCommand::UpdateConnectionStatusModelCommand(Robotlegs::ServiceLocator& locator,
                                                                       const ConnectionStateChangedEvent& event)
    : Robotlegs::Command(locator), model(locator.Resolve<IConnectionStatusModel>()), event(event)
{
}

void UpdateConnectionStatusModelCommand::Execute()
{
    // The new state comes with the event, so this works even where the startup parameters are
    // missing.
    if (model != nullptr)
        model->ConnectionChanged(event.state);
}

ForwardMapEventCommand::ForwardMapEventCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator), communication(locator.Resolve<MapCommunication>()), event(event)
{
}

void ForwardMapEventCommand::Execute()
{
    // The event's type is not examined, so one command serves whatever event types are mapped to
    // it.
    if (communication != nullptr)
        communication->DispatchEvent(event);
}

MapStartupCommand::MapStartupCommand(Robotlegs::ServiceLocator& locator) : Robotlegs::Command(locator) {}

void MapStartupCommand::Execute()
{
    // Levels go in before the events, since a listener may read the levels model. A missing
    // dispatcher stops the events but not this step.
    AddLevels();
    if (dispatcher == nullptr)
        return;
    dispatcher->DispatchEvent(TopBarEvent(TopBarEvent::SETUP_TOP_BAR));
    // Sent last, after the top bar's setup has been requested; MapTutorialHookDispatcher answers
    // it with its MAP_STARTED hook.
    dispatcher->DispatchEvent(Robotlegs::ContextEvent(Robotlegs::ContextEvent::STARTUP_COMPLETE));
}

void MapStartupCommand::AddLevels()
{
    MapLevelsModel* levels = locator.Resolve<MapLevelsModel>();
    MapStartupParameters* startupParameters = locator.Resolve<MapStartupParameters>();
    if (levels == nullptr || startupParameters == nullptr)
        return;
    // The startup list's order is kept when adding, and it matters: GetLastUnlockedLevel searches
    // the model from its end.
    for (const MapLevelDTO& level : startupParameters->GetMapLevelDTOs())
        levels->Add(SP<MapLevel>(new MapLevel(level)));
}

NotifyOfLevelSelectedCommand::NotifyOfLevelSelectedCommand(Robotlegs::ServiceLocator& locator,
                                                           const LevelInfoPlayButtonClickedEvent& event)
    : Robotlegs::Command(locator), event(event)
{
}

void NotifyOfLevelSelectedCommand::Execute()
{
    MapCommunication* communication = locator.Resolve<MapCommunication>();
    if (communication != nullptr)
        communication->DispatchEvent(MapEvent(MapEvent::LEVEL_SELECTED, event.levelId));
}

PopulateMapBoostersModelCommand::PopulateMapBoostersModelCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
{
}

void PopulateMapBoostersModelCommand::Execute()
{
    MapBoostersModel* boosters = locator.Resolve<MapBoostersModel>();
    MapStartupParameters* startupParameters = locator.Resolve<MapStartupParameters>();
    if (boosters == nullptr || startupParameters == nullptr)
        return;
    for (const SP<MapBoosterDTO>& booster : startupParameters->GetMapBoosterDTOs())
    {
        // The list holds pointers that may be empty, so an entry is tested before it is
        // dereferenced.
        if (booster)
            boosters->Add(*booster);
    }
}

PopulateMapCollectionsModelCommand::PopulateMapCollectionsModelCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
{
}

void PopulateMapCollectionsModelCommand::Execute()
{
    MapCollectionsModel* collections = locator.Resolve<MapCollectionsModel>();
    MapStartupParameters* startupParameters = locator.Resolve<MapStartupParameters>();
    if (collections == nullptr || startupParameters == nullptr)
        return;
    for (const SP<MapCollectionDescriptionDTO>& collection : startupParameters->GetCollections())
    {
        // The model receives a newly built description, not the startup parameters' own object.
        if (collection)
            collections->Add(SP<MapCollectionDescription>(new MapCollectionDescription(*collection)));
    }
}
