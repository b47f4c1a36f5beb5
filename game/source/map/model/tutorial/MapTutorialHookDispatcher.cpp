/*
 * Translates events on the map's dispatcher into tutorial hooks and sends them out through
 * MapCommunication. Listeners registered on construction either send a hook directly or add a
 * level id taken from the event. The progression from one level to the next is read from the
 * startup parameters and announced at one of two moments: right after the map's start, or, for one
 * particular level, when that level is selected by progression.
 */
#include "map/model/tutorial/MapTutorialHookDispatcher.h"

#include "boss/view/BossEvent.h"
#include "map/MapCommunication.h"
#include "map/MapStartupParameters.h"
#include "map/event/CollectionLevelSelectedEvent.h"
#include "map/event/CollectionViewEvent.h"
#include "map/event/LevelClickedOnMapEvent.h"
#include "map/event/MapPanEvent.h"
#include "map/event/NextLevelSelectedEvent.h"
#include "map/event/ShowCollectionEvent.h"
#include "robotlegs/ContextEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/TutorialHookEvent.h"
#include "shell/model/OnScreen.h"
#include "shell/model/Tutorial/LessonPanel.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

namespace
{
// The level whose progression the map announces only once the portrait has arrived there.
const unsigned int LEVEL_ANNOUNCED_AFTER_PLAYBACK = 3;
} // namespace

// The listeners member is built from mapDispatcher, so mapDispatcher must stay declared before it
// in the class.
MapTutorialHookDispatcher::MapTutorialHookDispatcher(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , mapDispatcher(locator.Resolve<Flash::IEventDispatcher>())
    , communication(locator.Resolve<MapCommunication>())
    , startupParameters(locator.Resolve<MapStartupParameters>())
    , onScreen(locator.Resolve<OnScreen>())
    , listeners(mapDispatcher)
{
    Initialize();
}

MapTutorialHookDispatcher::~MapTutorialHookDispatcher() {}

void MapTutorialHookDispatcher::Initialize()
{
    if (mapDispatcher == nullptr)
        return;
    // The handlers registered here capture this, so they must not outlive the dispatcher.
    listeners.AddEventListener(Robotlegs::ContextEvent::STARTUP_COMPLETE,
                               [this](const Flash::Event& event) { OnStartupComplete(event); });
    listeners.AddEventListener(LevelClickedOnMapEvent::LEVEL_CLICKED_ON_MAP,
                               [this](const Flash::Event& event) {
                                   // The cast is unchecked: an event sent under this type must
                                   // really be a LevelClickedOnMapEvent. The same rule holds for
                                   // the other casts in these handlers.
                                   SendLevelHook(TutorialHooks::MAP_LEVEL_CLICKED,
                                                 static_cast<const LevelClickedOnMapEvent&>(event).GetLevelId());
                               });
    listeners.AddEventListener(ShowCollectionEvent::SHOW_COLLECTION, [this](const Flash::Event&)
                               { SendHook(TutorialHooks::MAP_COLLECTION_VIEW_OPENED, TutorialParameters()); });
    listeners.AddEventListener(CollectionViewEvent::COLLECTION_VIEW_CLOSED, [this](const Flash::Event&)
                               { SendHook(TutorialHooks::MAP_COLLECTION_VIEW_CLOSED, TutorialParameters()); });
    listeners.AddEventListener(CollectionLevelSelectedEvent::SELECTED, [this](const Flash::Event&)
                               { SendHook(TutorialHooks::MAP_COLLECTION_LEVEL_PREVIEW_CLOSED, TutorialParameters()); });
    listeners.AddEventListener(MapPanEvent::PANNED, [this](const Flash::Event&)
                               { SendHook(TutorialHooks::MAP_PANNED, TutorialParameters()); });
    // The difficulty dialog's appearance ends the boss's introduction. A request while it stands
    // (lives bought over it) brings no second dialog, and no second introduction. Heard before the
    // map's view opens the dialog: the dispatcher is made with the map's services.
    listeners.AddEventListener(BossEvent::SHOW_DIFFICULTY_SELECTION,
                               [this](const Flash::Event& event)
                               {
                                   // Without an OnScreen no dialog can be counted, so the hook is
                                   // sent on each request.
                                   if (onScreen != nullptr && onScreen->Count(ELessonPanel::BOSS_DIFFICULTY) > 0)
                                       return;
                                   SendLevelHook(TutorialHooks::BOSS_INTRO_COMPLETE,
                                                 static_cast<const BossEvent&>(event).levelId);
                               });
    // The player's choice: a step a lesson may take.
    listeners.AddEventListener(BossEvent::DIFFICULTY_SELECTED,
                               [this](const Flash::Event& event)
                               {
                                   // Built by hand because SendLevelHook carries the level id
                                   // alone, and this hook needs a second parameter.
                                   TutorialParameters parameters;
                                   parameters.SetParameter<unsigned int>("levelId",
                                                                         static_cast<const BossEvent&>(event).levelId);
                                   parameters.SetParameter("player", 1);
                                   SendHook(TutorialHooks::BOSS_DIFFICULTY_SELECTED, parameters);
                               });
    listeners.AddEventListener(BossEvent::DIFFICULTY_SELECTION_CLOSED,
                               [this](const Flash::Event& event) {
                                   SendLevelHook(TutorialHooks::BOSS_DIFFICULTY_SELECTION_CLOSED,
                                                 static_cast<const BossEvent&>(event).levelId);
                               });
    // Serves the one level whose progression OnStartupComplete holds back.
    listeners.AddEventListener(NextLevelSelectedEvent::NEXT_LEVEL_SELECTED_BY_PROGRESSION,
                               [this](const Flash::Event& event) { OnNextSelectedEvent(event); });
}

void MapTutorialHookDispatcher::SendHook(const CStringId& hook, const TutorialParameters& parameters)
{
    // Hooks from this class all leave through this call; without a MapCommunication they are
    // dropped.
    if (communication != nullptr)
        communication->DispatchEvent(TutorialHookEvent(TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED, hook, parameters));
}

void MapTutorialHookDispatcher::SendLevelHook(const CStringId& hook, unsigned int levelId)
{
    TutorialParameters parameters;
    parameters.SetParameter<unsigned int>("levelId", levelId);
    SendHook(hook, parameters);
}

void MapTutorialHookDispatcher::SendLevelProgression()
{
    const RecentProgression* progression =
        startupParameters != nullptr ? startupParameters->GetRecentProgression().Get() : nullptr;
    // Having no recent progression is a normal case and sends nothing. The ids are not compared
    // with zero here; OnStartupComplete does that before calling.
    if (progression == nullptr)
        return;
    TutorialParameters parameters;
    parameters.SetParameter<unsigned int>("fromLevelId", progression->GetFromLevelId());
    parameters.SetParameter<unsigned int>("toLevelId", progression->GetToLevelId());
    SendHook(TutorialHooks::MAP_LEVEL_PROGRESSION, parameters);
}

// The map's start names the progression it will announce, so that a lesson that greets the new
// level waits for that announcement instead of coming at once.
void MapTutorialHookDispatcher::OnStartupComplete(const Flash::Event&)
{
    const RecentProgression* progression =
        startupParameters != nullptr ? startupParameters->GetRecentProgression().Get() : nullptr;
    TutorialParameters started;
    // An id of zero counts as no progression. MAP_STARTED is then still sent, but without level
    // ids, so a lesson can tell that no announcement will follow from here.
    if (progression != nullptr && progression->GetFromLevelId() != 0 && progression->GetToLevelId() != 0)
    {
        started.SetParameter<unsigned int>("fromLevelId", progression->GetFromLevelId());
        started.SetParameter<unsigned int>("toLevelId", progression->GetToLevelId());
    }
    // This hook goes before the progression hook, so that a lesson learns which announcement to
    // wait for before it can arrive.
    SendHook(TutorialHooks::MAP_STARTED, started);
    // Going from 4 to 5, MAP_STARTED carries both ids and the progression follows at once. Going
    // from 2 to 3, MAP_STARTED carries them too, but the progression waits for
    // OnNextSelectedEvent.
    if (progression != nullptr && progression->GetFromLevelId() != 0 && progression->GetToLevelId() != 0 &&
        progression->GetToLevelId() != LEVEL_ANNOUNCED_AFTER_PLAYBACK)
        SendLevelProgression();
}

void MapTutorialHookDispatcher::OnNextSelectedEvent(const Flash::Event& event)
{
    // Other levels are ignored because their progression was already announced at the start;
    // passing them on would announce it twice. The event only gives the moment: the ids sent come
    // from the startup parameters.
    if (static_cast<const NextLevelSelectedEvent&>(event).GetLevelId() == LEVEL_ANNOUNCED_AFTER_PLAYBACK)
        SendLevelProgression();
}
