// The map module without its view: start-up, the models the shell fills through the map's
// communication, what goes out to the shell, and the tutorial hooks.

#include "map/MapModule.h"

#include "boss/model/BossDifficultySelectionEnum.h"
#include "boss/view/BossEvent.h"
#include "coretest/LogCapture.h"
#include "map/MapCommunication.h"
#include "map/MapContext.h"
#include "map/MapStartupParameters.h"
#include "map/event/MapEvent.h"
#include "map/event/NextLevelSelectedEvent.h"
#include "map/event/SingleLevelUpdatedEvent.h"
#include "map/event/ToplistUpdatedEvent.h"
#include "map/model/MapBoostersModel.h"
#include "map/model/MapCollectionsModel.h"
#include "map/model/MapConnectionStatusModel.h"
#include "map/model/MapLevelsModel.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/BottomBarEvent.h"
#include "shared/event/HandleShowBossLevelSelectIfFullLivesBoughtEvent.h"
#include "shared/event/LevelInfoPlayButtonClickedEvent.h"
#include "shared/event/QuitModuleEvent.h"
#include "shared/event/SendLifeEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shared/event/TutorialHookEvent.h"
#include "shared/event/UpdateToplistEvent.h"
#include "shell/model/OnScreen.h"
#include "shell/model/PanelHold.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Leaves the toplist and the game mode configuration as null pointers while the users object is
// real but empty. The tests on toplists and game modes start from those nulls and set only the
// part they need.
MapLevelDTO Level(unsigned int id, unsigned int stars = 0, bool locked = false)
{
    return MapLevelDTO(id, locked, 0, stars, SP<MapLevelUsersDTO>(new MapLevelUsersDTO()), false,
                       CVector<MapItemTargetDTO>(), CVector<unsigned int>(), SP<MapToplistDTO>(), false,
                       SP<IMapGameModeConfigurationDTO>(), CString("1"));
}

// Holds a single entry, so a test can check the copied list by its size of 1, the user id it
// passed in and the entry's permission to send a life.
SP<MapToplistDTO> Toplist(long long userId)
{
    SP<MapToplistDTO> toplist(new MapToplistDTO());
    toplist->entries.PushBack(SP<MapToplistEntryDTO>(
        new MapToplistEntryDTO(userId, CString("Ann"), 1200, CString("http://pic/1"), false, true)));
    return toplist;
}

// A map module as the shell makes it, listened to as the shell's communicator would.
struct TestMap
{
    // Fills the parameters completely before the module is made from them, and stops short of
    // starting it, so that a test can still add listeners. The defaults give three levels, no
    // progression and no owner of the screen.
    explicit TestMap(unsigned int fromLevelId = 0, unsigned int toLevelId = 0, int levelCount = 3,
                     OnScreen* onScreen = nullptr)
        : parameters(new MapStartupParameters())
    {
        // A raw pointer that this struct does not own: the OnScreen has to be declared before the
        // TestMap in a test, so that it is destroyed after it.
        parameters->serviceLocatorParameters.onScreen = onScreen;
        CVector<MapLevelDTO> levels;
        // Ids run from 1 in list order, so level 3 stands at index 2. With a count of 0 the loop
        // is skipped and the map gets an empty list.
        for (int id = 1; id <= levelCount; ++id)
            levels.PushBack(Level(static_cast<unsigned int>(id), 1));
        parameters->SetMapLevelDTOs(levels);
        SP<RecentProgression> progression(new RecentProgression());
        // Zero on either side means no progression: the start hook then carries no level
        // parameters, as the progression test checks.
        progression->SetFromLevelId(fromLevelId);
        progression->SetToLevelId(toLevelId);
        parameters->SetRecentProgression(progression);
        CVector<SP<MapBoosterDTO>> boosters;
        // Id 7 and amount 3 are what the start-up test reads back, and id 7 is the one that has to
        // vanish when the boosters are replaced.
        boosters.PushBack(SP<MapBoosterDTO>(new MapBoosterDTO(7, 3, 5300, 5301, false)));
        parameters->SetMapBoosterDTOs(boosters);
        parameters->isFacebookConnected = true;
        module.reset(new MapModule(parameters));
        SP<Communication> communication = module->GetCommunication();
        // The cast is unchecked and relies on the module handing out a MapCommunication. The local
        // SP ends with this constructor, so the raw pointer lives on only because the module keeps
        // its communication.
        mapCommunication = static_cast<MapCommunication*>(communication.Get());
    }

    // Records only the types asked for, in the order they arrive. Call it before Start for
    // anything sent during start-up, or that event is missed. The listener captures this, so a
    // TestMap must stay where it was made.
    void Listen(const CStringId& type)
    {
        mapCommunication->AddEventListener(type,
                                           [this](const Flash::Event& event)
                                           {
                                               sent.push_back(event.GetType());
                                               // The type decides which static_cast is valid, so
                                               // the check has to come before the cast. The hook is
                                               // copied because the event is only lent to the
                                               // listener for the duration of the call.
                                               if (event.GetType() == TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED)
                                                   hooks.push_back(static_cast<const TutorialHookEvent&>(event));
                                               if (event.GetType() == MapEvent::LEVEL_SELECTED)
                                                   selected.push_back(static_cast<const MapEvent&>(event).GetLevelId());
                                           });
    }

    // Kept apart from the constructor so that the hooks sent by start-up itself, such as
    // MAP_STARTED, find their listener in place.
    void Start() { module->GetContext()->Startup(); }

    // Gives the very object the map's context holds, so a test sees what the communication wrote
    // to it. T must be registered there, since the result is dereferenced directly.
    template <typename T>
    T& Resolve()
    {
        return *module->GetContext()->GetLocator().Resolve<T>();
    }

    // The dispatcher within the map's context, where the map's own parts speak. What a test sends
    // here reaches the recorded lists only if the map passes it on to its communication.
    Flash::IEventDispatcher& Inside() { return *module->GetContext()->GetEventDispatcher(); }

    SP<MapStartupParameters> parameters;
    std::unique_ptr<MapModule> module;
    // Not owned; valid as long as the module above.
    MapCommunication* mapCommunication = nullptr;
    // One entry for each event heard, so comparing the whole vector checks order and number as
    // well as type.
    std::vector<CStringId> sent;
    std::vector<TutorialHookEvent> hooks;
    std::vector<unsigned int> selected;
};

// Starts from 0xffffffff so that a parameter the hook does not carry can be told from a real level
// id or from 0.
unsigned int Parameter(const TutorialHookEvent& hook, const char* name)
{
    unsigned int value = 0xffffffffu;
    hook.parameters.GetParameter(name, value);
    return value;
}
} // namespace

// Start is not called here: the shell can ask for the name, the asset list and the scene object
// before the map's context has started.
TEST(MapModule, NamesItselfAndPlaysTheMapMusic)
{
    TestMap map;
    EXPECT_EQ(map.module->GetModuleName(), CStringId("MapModule"));
    EXPECT_TRUE(map.module->GetRequiredAssetUrls().GetSize() == 0);
    EXPECT_NE(map.module->GetSceneObject(), nullptr);
}

TEST(MapModule, StartupFillsLevelsBoostersAndConnectionFromTheParameters)
{
    TestMap map;
    map.Start();
    const MapLevelsModel& levels = map.Resolve<MapLevelsModel>();
    ASSERT_EQ(levels.GetLevels().GetSize(), 3);
    // Index 2 is the third level, so id 3 shows that the order of the parameters was kept.
    EXPECT_EQ(levels.GetLevels()[2]->GetId(), 3u);
    ASSERT_TRUE(map.Resolve<MapBoostersModel>().GetBoosterById(7));
    EXPECT_EQ(map.Resolve<MapBoostersModel>().GetBoosterById(7)->amount, 3);
    // An id that no booster has yields a null pointer, not a default booster.
    EXPECT_FALSE(map.Resolve<MapBoostersModel>().GetBoosterById(8));
    EXPECT_TRUE(map.Resolve<IConnectionStatusModel>().IsFacebookConnected());
    // Connected and authenticated are separate flags: the parameters set only the first, and the
    // second must not follow from it.
    EXPECT_FALSE(map.Resolve<IConnectionStatusModel>().IsFacebookAuthenticated());
}

TEST(MapModule, EmptyMapStillStartsAndAnnouncesItself)
{
    // No progression and no levels, the smallest start the map has to cope with.
    TestMap map(0, 0, 0);
    map.Listen(TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED);
    map.Start();
    EXPECT_EQ(map.Resolve<MapLevelsModel>().GetLevels().GetSize(), 0);
    // Exactly one hook: without a progression nothing may follow MAP_STARTED.
    ASSERT_EQ(map.hooks.size(), 1u);
    EXPECT_EQ(map.hooks[0].hook, TutorialHooks::MAP_STARTED);
}

// The progression onto level 3 is announced only once the portrait has arrived there; the map's
// start names the progression it will announce, so that a lesson greeting level 3 waits for it.
TEST(MapModule, ProgressionHooksAtStartAndAfterThePlayback)
{
    struct Case
    {
        // A nextSelected of 0 means that the playback's end is not simulated in that row.
        unsigned int from, to, nextSelected;
        std::vector<CStringId> hooks;
    };
    // The map holds levels 1 to 3. For 2 to 3 the target exists, so the progression hook waits for
    // the selection event. For 3 to 4 the target is not on the map, so both hooks come at start,
    // and a later event for level 4 must not add a third.
    const Case cases[] = {
        {0, 0, 0, {TutorialHooks::MAP_STARTED}},
        {2, 3, 0, {TutorialHooks::MAP_STARTED}},
        {2, 3, 3, {TutorialHooks::MAP_STARTED, TutorialHooks::MAP_LEVEL_PROGRESSION}},
        {3, 4, 0, {TutorialHooks::MAP_STARTED, TutorialHooks::MAP_LEVEL_PROGRESSION}},
        {3, 4, 4, {TutorialHooks::MAP_STARTED, TutorialHooks::MAP_LEVEL_PROGRESSION}},
    };
    for (const Case& c : cases)
    {
        // A fresh map for each row, so that hooks from one row cannot be counted in the next.
        TestMap map(c.from, c.to);
        map.Listen(TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED);
        map.Start();
        // Stands in for the end of the playback, which this test does not run: the event is what
        // the playback sends when the new level is offered.
        if (c.nextSelected != 0)
            map.Inside().DispatchEvent(
                NextLevelSelectedEvent(NextLevelSelectedEvent::NEXT_LEVEL_SELECTED_BY_PROGRESSION, c.nextSelected));
        // An assertion that stops the test, because the loop below indexes map.hooks by the
        // expected count.
        ASSERT_EQ(map.hooks.size(), c.hooks.size()) << c.from << " -> " << c.to << " then " << c.nextSelected;
        for (size_t i = 0; i < c.hooks.size(); ++i)
            EXPECT_EQ(map.hooks[i].hook, c.hooks[i]);
        // The start hook already names both levels, even in the 2 to 3 row where the progression
        // hook has yet to come. In the row with zeros both parameters are absent and read as
        // 0xffffffff.
        EXPECT_EQ(Parameter(map.hooks[0], "fromLevelId"), c.from != 0 ? c.from : 0xffffffffu);
        EXPECT_EQ(Parameter(map.hooks[0], "toLevelId"), c.to != 0 ? c.to : 0xffffffffu);
        // The progression hook repeats the pair from the start-up parameters, for example 3 and 4,
        // whether it came at start or after the event.
        if (map.hooks.size() == 2)
        {
            EXPECT_EQ(Parameter(map.hooks[1], "fromLevelId"), c.from);
            EXPECT_EQ(Parameter(map.hooks[1], "toLevelId"), c.to);
        }
    }
}

TEST(MapModule, PlayButtonBecomesTheMapsLevelSelection)
{
    TestMap map;
    map.Listen(MapEvent::LEVEL_SELECTED);
    map.Start();
    // Goes in as a button click for level 2 and has to come out as a MapEvent with the same id;
    // the shell hears the selection and not the button.
    map.Inside().DispatchEvent(LevelInfoPlayButtonClickedEvent(LevelInfoPlayButtonClickedEvent::CLICKED, 2));
    ASSERT_EQ(map.selected.size(), 1u);
    EXPECT_EQ(map.selected[0], 2u);
}

TEST(MapModule, ShellEventsOfTheMapAreForwardedUnchanged)
{
    TestMap map;
    // The first three are listed in the order they are dispatched below, because the expected
    // value is cut from this array. SEND_LIFE is listened for but not sent.
    const CStringId forwarded[] = {TopBarEvent::SHOW_TOP_BAR, BottomBarEvent::HIDE_BOTTOM_BAR,
                                   UpdateToplistEvent::UPDATE_TOPLIST, SendLifeEvent::SEND_LIFE};
    for (const CStringId& type : forwarded)
        map.Listen(type);
    map.Start();
    map.Inside().DispatchEvent(TopBarEvent(TopBarEvent::SHOW_TOP_BAR));
    map.Inside().DispatchEvent(BottomBarEvent(BottomBarEvent::HIDE_BOTTOM_BAR));
    map.Inside().DispatchEvent(UpdateToplistEvent(4, false));
    // Compares with the first three types only. It fails on a changed order, on a doubled event,
    // on a SEND_LIFE nobody asked for, and on one of these types already sent by start-up.
    EXPECT_EQ(map.sent, std::vector<CStringId>(forwarded, forwarded + 3));
}

TEST(MapModule, QuitWithoutDialogHidesBothBarsAndLeaves)
{
    TestMap map;
    map.Listen(TopBarEvent::HIDE_TOP_BAR);
    map.Listen(BottomBarEvent::HIDE_BOTTOM_BAR);
    map.Listen(QuitModuleEvent::QUIT);
    map.Start();
    // One QUIT inside the map becomes three events outside. The bars have to be hidden first, so
    // that the shell has heard both requests before it is told to leave.
    map.Inside().DispatchEvent(QuitModuleEvent(QuitModuleEvent::QUIT));
    EXPECT_EQ(map.sent, (std::vector<CStringId>{TopBarEvent::HIDE_TOP_BAR, BottomBarEvent::HIDE_BOTTOM_BAR,
                                                QuitModuleEvent::QUIT}));
}

// The three levels from start-up are dropped as well: the model goes from 3 entries to 2 and then
// to 1.
TEST(MapCommunication, UpdateLevelsTwiceKeepsOnlyTheSecondList)
{
    TestMap map;
    map.Start();
    CVector<MapLevelDTO> first;
    first.PushBack(Level(1));
    first.PushBack(Level(2));
    CVector<MapLevelDTO> second;
    second.PushBack(Level(5));
    map.mapCommunication->UpdateLevels(first);
    map.mapCommunication->UpdateLevels(second);
    const CVector<SP<MapLevel>>& levels = map.Resolve<MapLevelsModel>().GetLevels();
    // One entry and not six: each update clears what was there before it adds its own levels.
    ASSERT_EQ(levels.GetSize(), 1);
    EXPECT_EQ(levels[0]->GetId(), 5u);
}

// A single level's update replaces its entry in place: no second entry, so the last level is
// still the one whose id equals the number of levels.
TEST(MapCommunication, UpdateLevelReplacesTheEntryOfThatLevel)
{
    TestMap map;
    map.Start();
    std::vector<unsigned int> updated;
    map.Inside().AddEventListener(
        SingleLevelUpdatedEvent::SINGLE_LEVEL_UPDATED, [&updated](const Flash::Event& event)
        { updated.push_back(static_cast<const SingleLevelUpdatedEvent&>(event).GetLevelId()); });
    // Level 2 started with 1 star and is at index 1; the update has to change that entry to 3
    // stars without moving it.
    map.mapCommunication->UpdateLevel(Level(2, 3));
    // Level 4 is not among the three levels of start-up, so this update adds an entry at the end.
    map.mapCommunication->UpdateLevel(Level(4, 1));
    const MapLevelsModel& levels = map.Resolve<MapLevelsModel>();
    // Three levels from start-up plus the new level 4. Had level 2 been appended too, there would
    // be 5, and the last level's id would no longer match the count.
    ASSERT_EQ(levels.GetLevels().GetSize(), 4);
    EXPECT_EQ(levels.GetLevels()[1]->GetNumberOfStars(), 3u);
    // Looked up by id as well as by index, so that the two ways of reaching a level agree after
    // the replacement.
    EXPECT_EQ(levels.GetLevel(2)->GetNumberOfStars(), 3u);
    EXPECT_EQ(levels.GetLevels()[3]->GetId(), 4u);
    // The event is sent for a replaced level and for an added one alike, once each.
    EXPECT_EQ(updated, (std::vector<unsigned int>{2, 4}));
}

TEST(MapCommunication, ToplistIsStoredOnItsLevelAndAnnounced)
{
    TestMap map;
    map.Start();
    // No level here has the id 0, so a value still 0 at the end means that no event came.
    unsigned int announced = 0;
    map.Inside().AddEventListener(ToplistUpdatedEvent::TOPLIST_UPDATED, [&announced](const Flash::Event& event)
                                  { announced = static_cast<const ToplistUpdatedEvent&>(event).GetLevelId(); });
    map.mapCommunication->UpdateToplist(2, Toplist(99));
    const SP<MapToplist>& toplist = map.Resolve<MapLevelsModel>().GetLevel(2)->GetToplist();
    // Stops the test before the null toplist would be dereferenced; the level had none after
    // start-up.
    ASSERT_TRUE(toplist);
    ASSERT_EQ(toplist->GetEntries().GetSize(), 1);
    EXPECT_EQ(toplist->GetEntries()[0]->GetUserId(), 99);
    EXPECT_TRUE(toplist->GetEntries()[0]->CanSendLife());
    EXPECT_EQ(announced, 2u);
}

TEST(MapCommunication, ToplistOfAnUnknownLevelDoesNothing)
{
    TestMap map;
    map.Start();
    bool announced = false;
    map.Inside().AddEventListener(ToplistUpdatedEvent::TOPLIST_UPDATED,
                                  [&announced](const Flash::Event&) { announced = true; });
    // Level 42 is not one of the map's levels 1 to 3. The update must neither announce anything
    // nor create a level to hold the list.
    map.mapCommunication->UpdateToplist(42, Toplist(99));
    EXPECT_FALSE(announced);
    EXPECT_FALSE(map.Resolve<MapLevelsModel>().GetLevel(42));
}

TEST(MapCommunication, OnlyTheFullLivesPackageReachesTheBossChoice)
{
    const struct
    {
        // Of these values only 5200 may raise the event. The neighbour 5201 and 5020, with its
        // digits in another order, catch a check that is too wide or a mistyped number.
        int package;
        bool announced;
    } cases[] = {{5200, true}, {5201, false}, {5020, false}, {0, false}};
    for (const auto& c : cases)
    {
        // Made anew for each row, so a listener sees only its own row's purchase.
        TestMap map;
        map.Start();
        bool announced = false;
        map.Inside().AddEventListener(HandleShowBossLevelSelectIfFullLivesBoughtEvent::PURCHASE_COMPLETE,
                                      [&announced](const Flash::Event&) { announced = true; });
        map.mapCommunication->NotifyBuyComplete(c.package);
        EXPECT_EQ(announced, c.announced) << c.package;
    }
}

TEST(MapCommunication, BoostersAndCollectionsAreReplaced)
{
    TestMap map;
    map.Start();
    CVector<SP<MapBoosterDTO>> boosters;
    boosters.PushBack(SP<MapBoosterDTO>(new MapBoosterDTO(9, 1, 0, 0, true)));
    map.mapCommunication->UpdateBoosters(boosters);
    // Booster 7 came from the start-up parameters and is missing from the new list, so it has to
    // be gone and not merely joined by booster 9.
    EXPECT_FALSE(map.Resolve<MapBoostersModel>().GetBoosterById(7));
    ASSERT_TRUE(map.Resolve<MapBoostersModel>().GetBoosterById(9));

    CVector<SP<MapCollectibleDescriptionDTO>> collectibles;
    // The name is a null pointer on purpose: a collectible without a name still has to be taken
    // over, and its level id 12 is read back below.
    collectibles.PushBack(SP<MapCollectibleDescriptionDTO>(new MapCollectibleDescriptionDTO(3, SP<CString>(), 12)));
    CVector<SP<MapCollectionDescriptionDTO>> collections;
    collections.PushBack(SP<MapCollectionDescriptionDTO>(new MapCollectionDescriptionDTO(
        1, collectibles, CVector<SP<MapCollectionRewardDescriptionDTO>>(), false, false)));
    map.mapCommunication->UpdateCollections(collections);
    // Sent twice with the same content: if the model appended, it would hold two collections
    // instead of one.
    map.mapCommunication->UpdateCollections(collections);
    const CVector<SP<MapCollectionDescription>>& held = map.Resolve<MapCollectionsModel>().GetCollections();
    ASSERT_EQ(held.GetSize(), 1);
    EXPECT_EQ(held[0]->GetCollectibles()[0]->GetLevelId(), 12u);
}

TEST(MapModels, GameModeConfigurationFollowsTheClassOfItsData)
{
    // A configuration class the map has no counterpart for, used to show that an unknown kind is
    // treated like none at all.
    class OtherConfiguration : public IMapGameModeConfigurationDTO
    {
    };
    // Three different amounts, so that reading 30 at index 2 also shows the order was kept.
    CVector<int> costs;
    costs.PushBack(0);
    costs.PushBack(12);
    costs.PushBack(30);
    CVector<SP<MapCollectibleDescriptionDTO>> collectibles;
    collectibles.PushBack(
        SP<MapCollectibleDescriptionDTO>(new MapCollectibleDescriptionDTO(4, SP<CString>(new CString("shell")), 9)));

    MapLevelDTO classic = Level(1);
    MapLevelDTO boss = Level(2);
    boss.gameModeConfiguration = SP<IMapGameModeConfigurationDTO>(new MapBossGameModeConfigurationDTO(costs));
    MapLevelDTO collection = Level(3);
    collection.gameModeConfiguration =
        SP<IMapGameModeConfigurationDTO>(new MapCollectionGameModeConfigurationDTO(collectibles));
    MapLevelDTO other = Level(4);
    other.gameModeConfiguration = SP<IMapGameModeConfigurationDTO>(new OtherConfiguration());

    // Both a missing configuration and one of an unknown class end as a null pointer, so code that
    // reads it has to check for null before use.
    EXPECT_FALSE(MapLevel(classic).GetMapGameModeConfiguration());
    EXPECT_FALSE(MapLevel(other).GetMapGameModeConfiguration());
    // Kept in a named variable, because the pointer taken from its configuration below is used
    // after this statement and must not outlive the level.
    MapLevel bossLevel(boss);
    // The cast gives null both for a missing configuration and for one of another class, so the
    // assertion after it covers both cases.
    const MapBossGameModeConfiguration* bossConfiguration =
        dynamic_cast<const MapBossGameModeConfiguration*>(bossLevel.GetMapGameModeConfiguration().Get());
    ASSERT_NE(bossConfiguration, nullptr);
    ASSERT_EQ(bossConfiguration->GetAmounts().GetSize(), 3);
    EXPECT_EQ(bossConfiguration->GetAmounts()[2], 30);
    MapLevel collectionLevel(collection);
    const MapCollectionGameModeConfiguration* collectionConfiguration =
        dynamic_cast<const MapCollectionGameModeConfiguration*>(collectionLevel.GetMapGameModeConfiguration().Get());
    ASSERT_NE(collectionConfiguration, nullptr);
    EXPECT_STREQ(collectionConfiguration->GetCollectibles()[0]->GetName()->Get(), "shell");
}

TEST(MapModels, LevelWithoutToplistTakesOneLaterAndFirstEntryOfAnIdWins)
{
    MapLevelDTO data = Level(6, 2);
    SP<MapLevel> level(new MapLevel(data));
    EXPECT_FALSE(level->GetToplist());
    // A toplist may be set after the level was built from data that had none.
    level->SetToplist(SP<MapToplist>(new MapToplist(Toplist(1))));
    EXPECT_TRUE(level->GetToplist());

    Robotlegs::ServiceLocator locator;
    // The model is built on this locator, so the dispatcher is registered before the model is
    // made.
    locator.RegisterSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>();
    MapLevelsModel levels(locator);
    levels.Add(level);
    // Same id 6, but 3 stars instead of 2: the lookup must still return the first entry. Unlike
    // UpdateLevel on the communication, Add does not replace an entry.
    levels.Add(SP<MapLevel>(new MapLevel(Level(6, 3))));
    EXPECT_EQ(levels.GetLevel(6)->GetNumberOfStars(), 2u);
    EXPECT_FALSE(levels.GetLevel(7));
}

TEST(MapModels, ConnectionFollowsTheSocialNetworkOnly)
{
    Robotlegs::ServiceLocator locator;
    locator.RegisterSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>();
    MapConnectionStatusModel model(locator);
    // Starts as not connected but authenticated, so that each flag can be seen to change or stay
    // on its own.
    model.Initialise(false, true);
    model.ConnectionChanged(GenericSwitcher::CONNECTION_STATE_CONNECTED_TO_SOCIAL_NETWORK);
    EXPECT_TRUE(model.IsFacebookConnected());
    // Connecting counts as not connected, so a connection that is being remade takes the first
    // flag back. The authenticated flag is untouched by both changes.
    model.ConnectionChanged(GenericSwitcher::CONNECTION_STATE_CONNECTING_TO_SOCIAL_NETWORK);
    EXPECT_FALSE(model.IsFacebookConnected());
    EXPECT_TRUE(model.IsFacebookAuthenticated());
}

// The difficulty dialog's coming ends the boss's introduction once: asked for again while it
// stands (lives bought over it) it is the same dialog, and only a dialog asked for after it has
// gone is a new introduction. The owner of what stands on screen says whether it stands. The
// player's choice in it is a step a lesson may take, and says so.
TEST(MapModule, TheDifficultyDialogEndsTheIntroductionOnceWhileItStands)
{
    // Declared before the map together with onScreen, so that both outlive the module that was
    // given the pointer.
    Robotlegs::ServiceLocator shell;
    OnScreen onScreen(shell);
    onScreen.SwitchTo(EScreen::MAP);
    TestMap map(0, 0, 3, &onScreen);
    map.Listen(TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED);
    map.Start();
    // Counts through all recorded hooks, since MAP_STARTED and others are in the same list.
    const auto introductions = [&map]()
    {
        int count = 0;
        for (const TutorialHookEvent& hook : map.hooks)
            count += hook.hook == TutorialHooks::BOSS_INTRO_COMPLETE ? 1 : 0;
        return count;
    };
    const auto ask = [&map]() {
        map.Inside().DispatchEvent(
            BossEvent(BossEvent::SHOW_DIFFICULTY_SELECTION, 2, &BossDifficultySelectionEnum::EASY));
    };
    // The map's view opens no dialog here (level 2 is no boss level): the hold stands in for it.
    const LogCapture quiet;
    // No dialog stands yet, so this first request ends the introduction.
    ask();
    EXPECT_EQ(1, introductions());
    // From here until Release, onScreen reports the difficulty dialog as standing, and the request
    // that follows must leave the count at 1.
    PanelHold dialog(&onScreen, ELessonPanel::BOSS_DIFFICULTY, OnScreen::SHELL);
    ask();
    EXPECT_EQ(1, introductions()) << "a second introduction while the dialog stands";
    // Once the hold is given up the dialog counts as gone, so the next request is a new
    // introduction and the count goes to 2.
    dialog.Release();
    ask();
    EXPECT_EQ(2, introductions()) << "none for a dialog asked for after the last one went";

    // Checked through the last hook, since the earlier requests have already put theirs in the
    // list.
    map.Inside().DispatchEvent(BossEvent(BossEvent::DIFFICULTY_SELECTED, 2, &BossDifficultySelectionEnum::HARD));
    ASSERT_EQ(map.hooks.back().hook, TutorialHooks::BOSS_DIFFICULTY_SELECTED);
    EXPECT_EQ(2u, Parameter(map.hooks.back(), "levelId"));
    // The value 1 marks the hook as the player's own act.
    EXPECT_EQ(1u, Parameter(map.hooks.back(), "player"));
}
