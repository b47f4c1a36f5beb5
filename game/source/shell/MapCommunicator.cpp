/*
 * Links the shell to the map module. Module events are caught on the map's communication object
 * and sent on from this actor, some as they are, some rebuilt as new events and some turned into a
 * different event. In the other direction the shell hands over its own levels, collections,
 * boosters and toplists, which are converted to the map's data types before they are passed on.
 * ListenTo makes the link and StopListening ends it; an update is skipped when there is no link or
 * when a service or model its conversion needs is absent.
 */
#include "shell/MapCommunicator.h"

#include "boss/view/BossEvent.h"
#include "genericswitcher/event/ConnectEvent.h"
#include "map/MapCommunication.h"
#include "map/event/MapEvent.h"
#include "robotlegs/ScreenSizeChangedEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/BottomBarEvent.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shared/event/CollaborationEvent.h"
#include "shared/event/ConnectionViewEvent.h"
#include "shared/event/LevelSelectedEvent.h"
#include "shared/event/PaymentViewEvent.h"
#include "shared/event/QuitModuleEvent.h"
#include "shared/event/ReloadMapEvent.h"
#include "shared/event/RequestFacebookDialogEvent.h"
#include "shared/event/ScreenTouchEvent.h"
#include "shared/event/SendLifeEvent.h"
#include "shared/event/ShowMultiFriendSelectorEvent.h"
#include "shared/event/ShowSettingsViewEvent.h"
#include "shared/event/ToggleMutedEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shared/event/ToplistInvalidateCacheEvent.h"
#include "shared/event/TutorialHookEvent.h"
#include "shared/event/UpdateToplistEvent.h"
#include "shell/event/NotEnoughLivesEvent.h"
#include "shell/event/StartMainMenuEvent.h"
#include "shell/model/BossPowerUpProductMappingModel.h"
#include "shell/model/CollectiblesDescriptionModel.h"
#include "shell/model/CollectionDescriptionsModel.h"
#include "shell/model/CollectionModel.h"
#include "shell/model/ILevelsModel.h"
#include "shell/service/IDerarService.h"
#include "shell/util/ConvertUtils.h"

#include <typeinfo>

// The service and the models are resolved once and kept. Each may be null, so the updates that
// dereference them check first; a new conversion argument needs the same check in its caller.
MapCommunicator::MapCommunicator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , derar(locator.Resolve<IDerarService>())
    , collectibles(locator.Resolve<CollectiblesDescriptionModel>())
    , collections(locator.Resolve<CollectionDescriptionsModel>())
    , collectionModel(locator.Resolve<CollectionModel>())
    , levels(locator.Resolve<ILevelsModel>())
    , powerUps(locator.Resolve<BossPowerUpProductMappingModel>())
{
}

MapCommunicator::~MapCommunicator() { StopListening(); }

bool MapCommunicator::WantsToListenTo(const SP<Communication>& candidate) const
{
    if (candidate.IsNull())
        return false;
    // Only the exact class passes, since typeid compares the dynamic type; a subclass of
    // MapCommunication is refused.
    const Communication& held = *candidate;
    return typeid(held) == typeid(MapCommunication);
}

void MapCommunicator::ListenTo(const SP<Communication>& candidate)
{
    // Done whatever the candidate is, so passing null or another module's communication simply
    // detaches the map.
    StopListening();
    if (!WantsToListenTo(candidate))
        return;
    communication = SP<MapCommunication>::StaticCast(candidate);
    // AddListeners registers on the group's current dispatcher, so this must come first.
    listeners.SetDispatcher(SP<Flash::IEventDispatcher>(communication));
    AddListeners();
}

void MapCommunicator::StopListening()
{
    // The callbacks go while the pointer below still holds the object they are registered on.
    listeners.RemoveAllListeners();
    communication = SP<MapCommunication>();
}

// Sends the map's own event object on, so whatever it carries reaches the shell. Use this for
// events whose data must survive and that need no translation.
void MapCommunicator::Forward(const CStringId& type)
{
    listeners.AddEventListener(type, [this](const Flash::Event& event) { Dispatch(event); });
}

// Builds a new TEvent from nothing but the type of the incoming one. It suits events that say all
// they have to say by their type; other fields would be lost. TEvent needs a constructor that
// takes just the type.
template <typename TEvent>
void MapCommunicator::Rebuild(const CStringId& type)
{
    listeners.AddEventListener(type, [this](const Flash::Event& event) { Dispatch(TEvent(event.GetType())); });
}

// Decides which map events the shell hears and in what form. Where an event is rebuilt field by
// field, a field added to its class later reaches the shell only if it is copied here as well.
void MapCommunicator::AddListeners()
{
    // The map's own selection event becomes the shared LevelSelectedEvent, the same one the
    // switcher's communicator sends for a retry, so both enter the shell by one route.
    listeners.AddEventListener(MapEvent::LEVEL_SELECTED, [this](const Flash::Event& event)
                               { Dispatch(LevelSelectedEvent(static_cast<const MapEvent&>(event).GetLevelId())); });
    Forward(BossEvent::DIFFICULTY_SELECTED);
    listeners.AddEventListener(UpdateToplistEvent::UPDATE_TOPLIST,
                               [this](const Flash::Event& event)
                               {
                                   // The level id and the cache flag are both copied; the flag
                                   // travels with the request to the shell's toplist update.
                                   const UpdateToplistEvent& update = static_cast<const UpdateToplistEvent&>(event);
                                   Dispatch(UpdateToplistEvent(update.levelId, update.invalidateCache));
                               });
    listeners.AddEventListener(
        ToplistInvalidateCacheEvent::TOPLIST_CACHE_INVALIDATED, [this](const Flash::Event& event)
        { Dispatch(ToplistInvalidateCacheEvent(static_cast<const ToplistInvalidateCacheEvent&>(event).levelId)); });
    listeners.AddEventListener(SendLifeEvent::SEND_LIFE,
                               [this](const Flash::Event& event)
                               {
                                   // Both the chosen user ids and the origin go into the new
                                   // event.
                                   const SendLifeEvent& send = static_cast<const SendLifeEvent&>(event);
                                   Dispatch(SendLifeEvent(SendLifeEvent::SEND_LIFE, send.userIds, send.origin));
                               });
    // One callback serves both types. GetType keeps them apart in the rebuilt event, and the id
    // must be copied because the shell stores it as the current collaboration for either type.
    for (const CStringId* type : {&CollaborationEvent::ASK, &CollaborationEvent::BUY})
        listeners.AddEventListener(
            *type,
            [this](const Flash::Event& event) {
                Dispatch(
                    CollaborationEvent(event.GetType(), static_cast<const CollaborationEvent&>(event).collaborationId));
            });
    Rebuild<ShowMultiFriendSelectorEvent>(ShowMultiFriendSelectorEvent::COLLABORATION);
    // These differ by type alone, so each is rebuilt from its type.
    for (const CStringId* type : {&TopBarEvent::ENABLE_TOP_BAR, &TopBarEvent::DISABLE_TOP_BAR,
                                  &TopBarEvent::SHOW_TOP_BAR, &TopBarEvent::HIDE_TOP_BAR, &TopBarEvent::SETUP_TOP_BAR})
        Rebuild<TopBarEvent>(*type);
    Rebuild<BottomBarEvent>(BottomBarEvent::SHOW_BOTTOM_BAR);
    Rebuild<BottomBarEvent>(BottomBarEvent::HIDE_BOTTOM_BAR);
    listeners.AddEventListener(PaymentViewEvent::SHOW_BUY_BOOSTER_VIEW,
                               [this](const Flash::Event& event)
                               {
                                   // The package, its placement and the value are what the new
                                   // event carries; the type is fixed because this callback is
                                   // registered for that one type.
                                   const PaymentViewEvent& payment = static_cast<const PaymentViewEvent&>(event);
                                   Dispatch(PaymentViewEvent(PaymentViewEvent::SHOW_BUY_BOOSTER_VIEW,
                                                             payment.productPackageType, payment.productPlacement,
                                                             payment.value));
                               });
    // The new event takes only the size, since its type is implied by its class.
    listeners.AddEventListener(GenericSwitcher::ScreenSizeChangedEvent::SCREEN_SIZE_CHANGED,
                               [this](const Flash::Event& event)
                               {
                                   Dispatch(GenericSwitcher::ScreenSizeChangedEvent(
                                       static_cast<const GenericSwitcher::ScreenSizeChangedEvent&>(event).GetSize()));
                               });
    listeners.AddEventListener(BuyProductPackageEvent::TRY_BUY,
                               [this](const Flash::Event& event)
                               {
                                   // The shell's purchase attempt starts from this event, so
                                   // package type and placement have to come across.
                                   const BuyProductPackageEvent& buy =
                                       static_cast<const BuyProductPackageEvent&>(event);
                                   Dispatch(BuyProductPackageEvent(BuyProductPackageEvent::TRY_BUY,
                                                                   buy.productPackageType, buy.productPlacement));
                               });
    // Leaving the map leads back to the main menu; the shell never hears the quit itself.
    listeners.AddEventListener(QuitModuleEvent::QUIT, [this](const Flash::Event&)
                               { Dispatch(StartMainMenuEvent(StartMainMenuEvent::START_MAINMENU)); });
    Rebuild<ToggleMutedEvent>(ToggleMutedEvent::TOGGLE_SOUND_MUTED);
    Rebuild<ToggleMutedEvent>(ToggleMutedEvent::TOGGLE_MUSIC_MUTED);
    // Passed on whole. Some of these lead straight to a change of module in the shell: RELOAD runs
    // the change to the map again, and START_MAINMENU goes to the main menu, as a translated quit
    // does.
    for (const CStringId* type :
         {&ShowSettingsViewEvent::SHOW_SETTINGS_VIEW, &NotEnoughLivesEvent::NOT_ENOUGH_LIVES, &ReloadMapEvent::RELOAD,
          &GenericSwitcher::ConnectEvent::TRY_CONNECT, &StartMainMenuEvent::START_MAINMENU,
          &RequestFacebookDialogEvent::REQUEST, &ScreenTouchEvent::TOUCH, &TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED,
          &ConnectionViewEvent::NO_NETWORK})
        Forward(*type);
}

void MapCommunicator::UpdateLives(unsigned int lives)
{
    if (communication)
        communication->UpdateLives(lives);
}

// Converts the whole list in one go. The conversion takes the service and two models by reference,
// so if one is null the complete update is skipped and no partial list is sent.
void MapCommunicator::UpdateLevels(const CVector<SP<Level>>& shellLevels)
{
    if (communication && derar != nullptr && collectibles != nullptr && powerUps != nullptr)
        communication->UpdateLevels(
            ConvertUtils::ConvertLevelsToMapLevelDTOs(shellLevels, *derar, *collectibles, *powerUps));
}

// The single level counterpart of UpdateLevels, with the same conditions, so that one changed
// level does not need the full list converted again.
void MapCommunicator::UpdateLevel(const Level& level)
{
    if (communication && derar != nullptr && collectibles != nullptr && powerUps != nullptr)
        communication->UpdateLevel(ConvertUtils::ConvertLevelToMapLevelDTO(level, *derar, *collectibles, *powerUps));
}

// Handed over without conversion, as the shared pointer itself.
void MapCommunicator::UpdateRecentProgression(const SP<RecentProgression>& recentProgression)
{
    if (communication)
        communication->UpdateRecentProgression(recentProgression);
}

void MapCommunicator::UpdateCollaborations(const CVector<SP<Collaboration>>& collaborations)
{
    if (communication && derar != nullptr)
        communication->UpdateCollaborations(
            ConvertUtils::ConvertCollaborationsToMapCollaborations(collaborations, *derar));
}

// The map has its own booster data type, so the same shell list is converted differently here than
// for the switcher.
void MapCommunicator::UpdateBoosters(CVector<SP<Booster>>& boosters)
{
    if (communication)
        communication->UpdateBoosters(ConvertUtils::ConvertBoostersToMapBoosterDTOs(boosters));
}

// Using a booster has no effect on the map, so the call is accepted and ignored.
void MapCommunicator::UseBooster(unsigned int) {}

// The level id is passed beside the converted toplist; for the switcher it goes into the
// conversion instead.
void MapCommunicator::UpdateToplist(unsigned int levelId, const SP<Derar::AppToplistDto>& toplist)
{
    if (communication && derar != nullptr)
        communication->UpdateToplist(levelId, ConvertUtils::ConvertToplistDtoToMapToplistDTO(toplist, *derar));
}

void MapCommunicator::UpdateConnectionState(GenericSwitcher::ConnectionState state)
{
    if (communication)
        communication->UpdateConnectionState(state);
}

// Takes no data from the caller: it reads the models held here. They must therefore be up to date
// before the call, which is why the event map lists the synchronising of collections (row 59)
// ahead of the notification (row 60).
void MapCommunicator::UpdateCollections()
{
    if (communication && derar != nullptr && collections != nullptr && collectibles != nullptr &&
        collectionModel != nullptr && levels != nullptr)
        communication->UpdateCollections(ConvertUtils::ConvertCollectionDescriptionsToMapCollectionDescriptions(
            *derar, *collections, *collectibles, *collectionModel, *levels));
}

void MapCommunicator::NotifyBuyComplete(Vedozorari::ProductPackageType productPackageType)
{
    if (communication)
        communication->NotifyBuyComplete(productPackageType);
}

void MapCommunicator::NotifyBuyFailed(Vedozorari::ProductPackageType productPackageType)
{
    if (communication)
        communication->NotifyBuyFailed(productPackageType);
}

void MapCommunicator::CoreIdUserRefresh(unsigned int coreUserId)
{
    if (communication)
        communication->UpdateCoreUserId(coreUserId);
}

void MapCommunicator::TutorialDeactivated()
{
    if (communication)
        communication->TutorialDeactivated();
}
