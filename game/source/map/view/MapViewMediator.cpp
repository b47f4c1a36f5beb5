/*
 * Turns touches on the map's stations into level dialogs, and context events into updates of the
 * map view. Touch listeners and context listeners are both set up in OnRegister, so the view has
 * to be handed over before that call for the stations to respond. A tap or a selected next level
 * goes through OpenLevel, which looks the level up in the model, picks the dialog and announces
 * the click. Dialogs hide the top and bottom bars by dispatching events. A level chosen while a
 * lesson runs is kept in levelAfterLesson and opened when the lesson closes.
 */
#include "map/view/MapViewMediator.h"

#include "app/GorvaneSounds.h"
#include "boss/model/BossDifficultySelectionEnum.h"
#include "boss/view/BossEvent.h"
#include "core/base/CLog.h"
#include "genericswitcher/view/playback/PlaybackQueue.h"
#include "genericswitcher/view/playback/TimelineManager.h"
#include "map/MapStartupParameters.h"
#include "map/event/CollaborationsUpdatedEvent.h"
#include "map/event/CollectionLevelSelectedEvent.h"
#include "map/event/LevelClickedOnMapEvent.h"
#include "map/event/LevelsUpdatedEvent.h"
#include "map/event/MoreLevelsButtonClickedEvent.h"
#include "map/event/NextLevelSelectedEvent.h"
#include "map/event/RecentProgressionEvent.h"
#include "map/event/SendLifeButtonClickedEvent.h"
#include "map/event/SingleLevelUpdatedEvent.h"
#include "map/model/MapLevelsModel.h"
#include "map/view/CollaborationViews.h"
#include "map/view/MapNodeViewController.h"
#include "map/view/MapView.h"
#include "map/view/MapViewRules.h"
#include "map/view/playback/RecentLevelProgressionPlaybackStep.h"
#include "robotlegs/ContextEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/BottomBarEvent.h"
#include "shared/event/CoreUserIdRefreshEvent.h"
#include "shared/event/HandleShowBossLevelSelectIfFullLivesBoughtEvent.h"
#include "shared/event/SendLifeEvent.h"
#include "shared/event/ShowSettingsViewEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shared/event/TutorialEvent.h"
#include "shared/event/UpdateToplistEvent.h"
#include "shared/model/RecentProgression.h"
#include "shell/model/OnScreen.h"
#include "shell/model/ScreenLife.h"
#include "wexmoorcommon/flash/TouchEvent.h"
#include "wexmoorcommon/sound/SoundService.h"
#include "wexmoorcommon/touch/CAppTouch.h"

namespace
{
const CStringId SEND_LIFE_ORIGIN("MAP");
} // namespace

// The resolved services are held as pointers and tested for null where they are used, so a handler
// skips the part that needs a missing one. levelAfterLesson uses 0 for "no level waiting".
MapViewMediator::MapViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator, false)
    , levelsModel(locator.Resolve<MapLevelsModel>())
    , startupParameters(locator.Resolve<MapStartupParameters>())
    , locator(locator)
    , playbackQueue(locator.Resolve<GenericSwitcher::PlaybackQueue>())
    , timelineManager(locator.Resolve<GenericSwitcher::TimelineManager>())
    , mapView(nullptr)
    , onScreen(locator.Resolve<OnScreen>())
    , mapShown(ScreenLife::NumberIn(locator))
    , levelAfterLesson(0)
{
}

MapViewMediator::~MapViewMediator() {}

// The cast gives null for a view of another type. The handlers then skip their view work, and
// OnRegister wires no stations.
void MapViewMediator::OnSetDerivedView(Robotlegs::View* derived) { mapView = dynamic_cast<MapView*>(derived); }

void MapViewMediator::OnRegister()
{
    if (mapView != nullptr)
    {
        // Only the stations the view holds at this moment get touch listeners.
        for (const SP<MapNodeViewController>& station : mapView->GetMapNodeViews())
        {
            // The station's listeners go with the station's input, which the view owns.
            MapNodeViewController* raw = station.Get();
            // The closure captures the bare pointer, because a shared one stored in the station's
            // own listener would keep the station alive through itself. The handlers need a shared
            // pointer, so each touch fetches it from the view by level id.
            station->AddEventListener(Flash::TouchEvent::MOVE_OUTSIDE,
                                      [this, raw](const Flash::Event&) {
                                          OnMapNodeViewTouchOut(mapView->GetMapNodeViewWithLevelId(raw->GetLevelId()));
                                      });
            station->AddEventListener(Flash::TouchEvent::DOWN,
                                      [this, raw](const Flash::Event&) {
                                          OnMapNodeViewTouchDown(mapView->GetMapNodeViewWithLevelId(raw->GetLevelId()));
                                      });
            station->AddEventListener(Flash::TouchEvent::UP,
                                      [this, raw](const Flash::Event& event)
                                      {
                                          // The end of a drag that began on the station only scrolled.
                                          const CAppTouch& touch =
                                              static_cast<const Flash::TouchEvent&>(event).GetTouch();
                                          // Looked up once, since the tap and the drag branch both
                                          // need it.
                                          const SP<MapNodeViewController> pressed =
                                              mapView->GetMapNodeViewWithLevelId(raw->GetLevelId());
                                          // The rule gets the distance between press and release,
                                          // not the positions: pressed at (100, 200) and released
                                          // at (103, 198) passes (3, -2). In both branches the
                                          // button is released; only a tap goes on to open the
                                          // level.
                                          if (MapViewRules::IsTap(touch.position.x - touch.startPosition.x,
                                                                  touch.position.y - touch.startPosition.y))
                                              OnMapNodeViewTouchUp(pressed);
                                          else
                                              OnMapNodeViewTouchOut(pressed);
                                      });
        }
    }
    AddContextListener(Robotlegs::ContextEvent::STARTUP, [this](const Flash::Event&) { OnStartup(); });
    AddContextListener(LevelsUpdatedEvent::LEVELS_UPDATED, [this](const Flash::Event&) { OnLevelsUpdated(); });
    // A change to one level takes the same path as a change to all of them: the view is refreshed
    // from the model's whole list.
    AddContextListener(SingleLevelUpdatedEvent::SINGLE_LEVEL_UPDATED,
                       [this](const Flash::Event&) { OnLevelsUpdated(); });
    // The static_cast here and in the listeners below relies on the event type named in the
    // registration. A listener registered under a type that carries another event class would read
    // the wrong object.
    AddContextListener(
        RecentProgressionEvent::RECENT_PROGRESSION, [this](const Flash::Event& event)
        { ShowRecentProgression(static_cast<const RecentProgressionEvent&>(event).GetRecentProgression()); });
    // Goes straight to ShowLevelPreviewDialog and not through OpenLevel. OpenLevel would send a
    // collection level back to its collection preview, so the player could never get past it, and
    // would announce a map click as well.
    AddContextListener(
        CollectionLevelSelectedEvent::SELECTED,
        [this](const Flash::Event& event)
        {
            const unsigned int id = static_cast<const CollectionLevelSelectedEvent&>(event).GetLevelId();
            const SP<MapLevel> level = levelsModel != nullptr ? levelsModel->GetLevel(id) : SP<MapLevel>();
            if (level)
                ShowLevelPreviewDialog(level);
            else
                CLog::Error("Map: the collection preview named level %u, which the map does not hold", id);
        });
    AddContextListener(CoreUserIdRefreshEvent::CORE_USER_ID_REFRESH,
                       [this](const Flash::Event& event)
                       {
                           if (mapView != nullptr)
                               mapView->SetCoreUserId(
                                   static_cast<const CoreUserIdRefreshEvent&>(event).GetCoreUserId());
                       });
    AddContextListener(SendLifeButtonClickedEvent::SEND_LIFE_BUTTON_CLICKED, [this](const Flash::Event& event)
                       { OnSendLifeButtonClicked(static_cast<const SendLifeButtonClickedEvent&>(event).GetUserId()); });
    AddContextListener(TutorialEvent::TUTORIAL_DEACTIVATED, [this](const Flash::Event&) { OnLessonClosed(); });
    AddContextListener(NextLevelSelectedEvent::NEXT_LEVEL_SELECTED_BY_PROGRESSION, [this](const Flash::Event& event)
                       { OnNextLevelSelected(static_cast<const NextLevelSelectedEvent&>(event).GetLevelId()); });
    AddContextListener(MoreLevelsButtonClickedEvent::MORE_LEVELS_BUTTON_CLICKED,
                       [this](const Flash::Event&) { ShowComingSoonDialog(); });
    AddContextListener(CollaborationsUpdatedEvent::COLLABORATIONS_UPDATED,
                       [this](const Flash::Event& event)
                       {
                           if (mapView == nullptr)
                               return;
                           for (const SP<MapCollaboration>& collaboration :
                                static_cast<const CollaborationsUpdatedEvent&>(event).GetCollaborations())
                           {
                               // A null entry in the list yields a null block instead of a call
                               // through it, and a collaboration without a block on the map is
                               // passed over.
                               const SP<CollaborationViewController> block =
                                   collaboration ? mapView->GetCollaborationViewById(collaboration->GetId())
                                                 : SP<CollaborationViewController>();
                               if (block)
                                   block->Update(*collaboration);
                           }
                       });
    // Also receives the event that OnBoughtLivesFull dispatches. Only the level id is read here.
    AddContextListener(BossEvent::SHOW_DIFFICULTY_SELECTION, [this](const Flash::Event& event)
                       { OnShowBossModeDifficultyPanel(static_cast<const BossEvent&>(event).levelId); });
    AddContextListener(HandleShowBossLevelSelectIfFullLivesBoughtEvent::PURCHASE_COMPLETE,
                       [this](const Flash::Event&) { OnBoughtLivesFull(); });
}

void MapViewMediator::OnMapNodeViewTouchDown(const SP<MapNodeViewController>& station)
{
    if (station)
        station->PressButton();
}

// Serves both a finger that leaves the station and a release that ended a drag; neither opens a
// level.
void MapViewMediator::OnMapNodeViewTouchOut(const SP<MapNodeViewController>& station)
{
    if (station)
        station->ReleaseButton();
}

void MapViewMediator::OnMapNodeViewTouchUp(const SP<MapNodeViewController>& station)
{
    if (!station)
        return;
    station->ReleaseButton();
    if (WexmoorCommon::SoundService::mInstance != nullptr)
        WexmoorCommon::SoundService::mInstance->PlaySound(GorvaneSounds::Button_Clicked);
    OpenLevel(station->GetLevelId());
}

// Returns false, after logging, when the model is missing or does not know the id; nothing is
// shown or dispatched then. Otherwise the preview is requested first and the click is announced
// after it, for collection levels and ordinary ones alike.
bool MapViewMediator::OpenLevel(unsigned int levelId)
{
    const SP<MapLevel> level = levelsModel != nullptr ? levelsModel->GetLevel(levelId) : SP<MapLevel>();
    if (!level)
    {
        CLog::Error("Map: level %u is not on the map", levelId);
        return false;
    }
    if (level->GetIsCollectionLevel())
        ShowCollectionLevelPreview(level);
    else
        ShowLevelPreviewDialog(level);
    Dispatch(LevelClickedOnMapEvent(LevelClickedOnMapEvent::LEVEL_CLICKED_ON_MAP, levelId));
    return true;
}

// The pointer refers to entries owned by the level's toplist, so it must not be kept beyond that
// toplist. Null means the level has no toplist yet, which differs from a toplist with no entries.
const CVector<SP<GrellSharedToplistEntry>>* MapViewMediator::GetTopListForLevel(const MapLevel& level) const
{
    return level.GetToplist() ? &level.GetToplist()->GetEntries() : nullptr;
}

// The level must not be null, as it is dereferenced at once; callers check it first.
void MapViewMediator::ShowLevelPreviewDialog(const SP<MapLevel>& level)
{
    const CVector<SP<GrellSharedToplistEntry>>* toplist = GetTopListForLevel(*level);
    if (mapView != nullptr)
        mapView->ShowLevelInfo(level->GetId(), level->GetNumberOfStars(), toplist, level->GetItemTargets(),
                               level->GetIsBossLevel(), level->GetScoreTargets(), level->GetNumberOfTurns());
    Dispatch(TopBarEvent(TopBarEvent::HIDE_TOP_BAR));
    Dispatch(BottomBarEvent(BottomBarEvent::HIDE_BOTTOM_BAR));
    // The dialog opens without waiting for scores. For level 12 without a toplist, the view gets
    // null and an update for 12 is requested; with an empty toplist the pointer is set and no
    // request goes out.
    if (toplist == nullptr)
        Dispatch(UpdateToplistEvent(level->GetId(), false));
}

void MapViewMediator::ShowCollectionLevelPreview(const SP<MapLevel>& level)
{
    CVector<SP<CString>> collectibleIds;
    // The cast gives null when the level has no configuration or one of another mode. The preview
    // is then shown with an empty list of collectibles.
    const MapCollectionGameModeConfiguration* collection =
        dynamic_cast<const MapCollectionGameModeConfiguration*>(level->GetMapGameModeConfiguration().Get());
    if (collection != nullptr)
    {
        for (const SP<MapCollectibleDescription>& collectible : collection->GetCollectibles())
            collectibleIds.PushBack(collectible->GetName());
    }
    Dispatch(TopBarEvent(TopBarEvent::HIDE_TOP_BAR));
    Dispatch(BottomBarEvent(BottomBarEvent::HIDE_BOTTOM_BAR));
    if (mapView != nullptr)
        mapView->ShowCollectionLevelPreview(collectibleIds, level);
}

void MapViewMediator::ShowComingSoonDialog()
{
    Dispatch(TopBarEvent(TopBarEvent::HIDE_TOP_BAR));
    Dispatch(BottomBarEvent(BottomBarEvent::HIDE_BOTTOM_BAR));
    if (mapView != nullptr)
        mapView->ShowComingSoonDialog();
}

void MapViewMediator::OnStartup()
{
    // The bars are shown before the progression because that may end in the coming-soon dialog,
    // which hides them. In the reverse order they would come back while the dialog is open.
    Dispatch(TopBarEvent(TopBarEvent::SHOW_TOP_BAR));
    Dispatch(BottomBarEvent(BottomBarEvent::SHOW_BOTTOM_BAR));
    if (startupParameters != nullptr)
        ShowRecentProgression(startupParameters->GetRecentProgression());
}

// Both the startup parameters and the progression event come through here. Null and empty
// progressions stop at this check, so the animations may dereference theirs.
void MapViewMediator::ShowRecentProgression(const SP<RecentProgression>& progression)
{
    if (progression && !progression->IsEmpty())
        ShowRecentProgressionAnimations(progression);
}

// Each part of the progression is handled independently, and an id of 0 means that part did not
// happen. One progression can therefore move the player, update stars and open an episode
// together.
void MapViewMediator::ShowRecentProgressionAnimations(const SP<RecentProgression>& progression)
{
    if (mapView == nullptr)
        return;
    // A move needs both ends: from 12 to 13 queues a step, while from 0 to 13 is skipped.
    if (progression->GetFromLevelId() != 0 && progression->GetToLevelId() != 0)
    {
        const SP<MapNodeViewController> from = mapView->GetMapNodeViewWithLevelId(progression->GetFromLevelId());
        const SP<MapNodeViewController> to = mapView->GetMapNodeViewWithLevelId(progression->GetToLevelId());
        // The view is centred on the starting station and the idle effects are switched off right
        // away, whereas the move itself is handed to the playback queue.
        mapView->CenterMapOnMapNodeView(from);
        mapView->DisableAllStationIdleEffects();
        if (playbackQueue != nullptr && timelineManager != nullptr)
            playbackQueue->QueuePlaybackStep(SP<GenericSwitcher::PlaybackStep>(
                new RecentLevelProgressionPlaybackStep(locator, *timelineManager, *mapView, from, to)));
    }
    if (progression->GetIncreasedNumberOfStarsOnLevelId() != 0)
        mapView->UpdateStarsOnAlreadyCompletedLevel(progression->GetIncreasedNumberOfStarsOnLevelId());
    if (progression->GetRecentlyUnlockedEpisodeId() != 0)
        mapView->ShowEpisodeProgression(progression->GetRecentlyUnlockedEpisodeId());
    // The ids are signed here but the view takes unsigned ones. Without the test for positive
    // values, -1 would turn into a huge id in the cast.
    for (int id : progression->GetCompletedCollaborationIds())
    {
        const SP<CollaborationViewController> block =
            id > 0 ? mapView->GetCollaborationViewById(static_cast<unsigned int>(id))
                   : SP<CollaborationViewController>();
        if (block)
            block->Open();
    }
    // Only finishing the map's last section brings up the dialog: with a last index of 9, episode
    // 9 shows it and episode 8 does not. This stays at the end because the dialog hides the bars.
    if (progression->GetRecentlyCompletedAllLevelsInEpisodeId() != 0 &&
        static_cast<int>(progression->GetRecentlyCompletedAllLevelsInEpisodeId()) == mapView->GetLastSectionIndex())
        ShowComingSoonDialog();
}

void MapViewMediator::OnNextLevelSelected(unsigned int levelId)
{
    // A lesson that greets the new level (announced on this event by the map's tutorial hook
    // dispatcher, whose listener is older than ours) may frame the bars: they come back, and the
    // level's dialog waits until the lesson has closed.
    if (IsTutorialActive())
    {
        // One level is remembered at a time, so a second selection during the same lesson replaces
        // the first.
        levelAfterLesson = levelId;
        Dispatch(TopBarEvent(TopBarEvent::SHOW_TOP_BAR));
        Dispatch(BottomBarEvent(BottomBarEvent::SHOW_BOTTOM_BAR));
        return;
    }
    OpenLevel(levelId);
}

void MapViewMediator::OnLessonClosed()
{
    // The waiting level is taken and cleared before the checks, so one that is turned down is
    // dropped and not opened by a later lesson. With 14 waiting, the first close opens 14 and the
    // next finds 0 and returns. The test of whether the map is still shown is skipped when
    // mapShown is OnScreen::SHELL.
    const unsigned int levelId = levelAfterLesson;
    levelAfterLesson = 0;
    // A dialog the player opened meanwhile is not covered by another, and a map left keeps none.
    if (levelId == 0 || (mapView != nullptr && mapView->HasModalViews()) ||
        (onScreen != nullptr && mapShown != OnScreen::SHELL && !onScreen->IsShown(mapShown)))
        return;
    OpenLevel(levelId);
}

void MapViewMediator::OnLevelsUpdated()
{
    if (mapView != nullptr && levelsModel != nullptr)
        mapView->UpdateMapNodeAndProfilePictureViews(levelsModel->GetLevels());
}

void MapViewMediator::OnBoughtLivesFull()
{
    // The purchase event names no level here, so the level info shown last decides. If that was
    // not a boss level, there is no difficulty to choose.
    if (mapView == nullptr || !mapView->IsLastLevelInfoBossLevel())
        return;
    // ShowLevelPreviewDialog hid the top bar, so it is brought back before the difficulty
    // selection is requested.
    Dispatch(TopBarEvent(TopBarEvent::SHOW_TOP_BAR));
    Dispatch(BossEvent(BossEvent::SHOW_DIFFICULTY_SELECTION, mapView->GetLastLevelInfoId(),
                       &BossDifficultySelectionEnum::EASY));
}

void MapViewMediator::OnShowBossModeDifficultyPanel(unsigned int levelId)
{
    const SP<MapLevel> level = levelsModel != nullptr ? levelsModel->GetLevel(levelId) : SP<MapLevel>();
    if (!level)
    {
        CLog::Error("Map: the boss difficulties of level %u, which the map does not hold, are not shown", levelId);
        return;
    }
    const MapBossGameModeConfiguration* boss =
        dynamic_cast<const MapBossGameModeConfiguration*>(level->GetMapGameModeConfiguration().Get());
    // Without a boss configuration the costs are empty, and the selection is still shown.
    const CVector<int> costs = boss != nullptr ? boss->GetAmounts() : CVector<int>();
    if (mapView != nullptr)
        mapView->ShowBossDifficultySelection(levelId, costs);
}

void MapViewMediator::OnSendLifeButtonClicked(long long userId)
{
    // The event takes a list of receivers, so the single user is wrapped in one.
    CVector<long long> receivers;
    receivers.PushBack(userId);
    Dispatch(SendLifeEvent(SendLifeEvent::SEND_LIFE, receivers, SEND_LIFE_ORIGIN));
}

void MapViewMediator::OnMenuButtonPressed(const Flash::Event&)
{
    // The settings stay closed during a lesson and while a dialog is open. The null test has to
    // come before HasModalViews, which is called through the same pointer.
    if (IsTutorialActive() || mapView == nullptr || mapView->HasModalViews())
        return;
    Dispatch(ShowSettingsViewEvent(ShowSettingsViewEvent::SHOW_SETTINGS_VIEW));
}

// Without an OnScreen service no lesson counts as running, so selected levels open at once.
bool MapViewMediator::IsTutorialActive() const { return onScreen != nullptr && onScreen->IsLessonRunning(); }
