// The progression playback on the map: the player's portrait flies to the new level, the level
// lights up on arrival, and the map offers it after a pause, with touches off meanwhile; and what
// the map view's mediator does once the portrait has arrived.

#include "core/animation/CSceneObjectAnimations.h"
#include "core/platform/CTimer.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/input/SceneObjectInputManager.h"
#include "genericswitcher/view/playback/PlaybackQueue.h"
#include "genericswitcher/view/playback/TimelineManager.h"
#include "map/event/LevelClickedOnMapEvent.h"
#include "map/event/NextLevelSelectedEvent.h"
#include "map/model/MapLevel.h"
#include "map/model/MapLevelsModel.h"
#include "map/model/dto/MapLevelDTO.h"
#include "map/view/IMapProgressionView.h"
#include "map/view/MapNodeProfilePictureFrameView.h"
#include "map/view/MapNodeViewController.h"
#include "map/view/MapViewMediator.h"
#include "map/view/playback/RecentLevelProgressionPlaybackStep.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/BottomBarEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shared/event/TutorialHookEvent.h"
#include "shared/event/UpdateToplistEvent.h"
#include "shell/model/OnScreen.h"
#include "shell/model/Tutorial/Tutorial.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialModel.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/TimerManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Sets only the id and the lock and leaves the rest of the data at its defaults.
SP<MapLevel> Level(unsigned int id, bool locked)
{
    MapLevelDTO data;
    data.id = id;
    data.locked = locked;
    return SP<MapLevel>(new MapLevel(data));
}

// Two stations under one map root and the player's portrait at the first, without graphics.
class TestMapView : public IMapProgressionView
{
public:
    // Builds the stations first, because the portrait is hung under the first of them. The root is
    // a member and has no parent.
    explicit TestMapView(Robotlegs::ServiceLocator& locator) : root(nullptr, -1, 0), lifetime(std::make_shared<int>(0))
    {
        // Levels 4 and 5 stand at x 400 and 500 on the same height, so the flight between them
        // goes 100 to the right.
        for (unsigned int id = 4; id <= 5; ++id)
        {
            CSceneObject* station = new CSceneObject(&root, -1, 0);
            station->GetTransformation().translation = Math::CVector3f(100.0f * static_cast<float>(id), -300.0f, 0);
            // The translation was written directly into the transformation, so the flag has to be
            // set by hand.
            station->GetTransformation().changed = true;
            stations.push_back(SP<MapNodeViewController>(
                new MapNodeViewController(*station, nullptr, nullptr, Level(id, false), id == 5)));
        }
        // Made without a parent and only then hung under the station of level 4, which is where
        // the flight starts. The portrait is told the same level 4 in its constructor.
        CSceneObject* frameRoot = new CSceneObject(nullptr, -1, 0);
        CSceneObject* frame = new CSceneObject(frameRoot, -1, 0);
        frame->SetName(CStringId("ProfilePictureFrame"));
        managedFrameRoot = SP<ManagedSceneObject>(new ManagedSceneObject(frameRoot));
        stations[0]->GetSceneObject()->AddSceneObject(frameRoot, -1);
        portrait = SP<MapNodeProfilePictureFrameView>(
            new MapNodeProfilePictureFrameView(locator, managedFrameRoot, resources, true, 4, 77, "Me", "", false));
    }
    // The portrait and the station controllers refer to scene objects, so they are let go before
    // those objects are deleted.
    ~TestMapView() override
    {
        portrait = SP<MapNodeProfilePictureFrameView>();
        stations.clear();
        // The scene is the test's: its objects go with it.
        DeleteChildren(&root);
    }

    // Deletes everything below the object but not the object itself, since the root is a member
    // and not on the heap. Each child is emptied before it is deleted.
    static void DeleteChildren(CSceneObject* object)
    {
        while (object->GetNumChildren() > 0)
        {
            // Takes the first child each time: removing it from its parent shortens the list, so
            // the loop ends when none is left.
            CSceneObject* child = object->GetChild(0);
            child->RemoveFromParent();
            DeleteChildren(child);
            delete child;
        }
    }

    // Gives a null pointer for any level other than 4 and 5; the test of the missing station
    // relies on that for level 9.
    SP<MapNodeViewController> GetMapNodeViewWithLevelId(unsigned int levelId) const override
    {
        for (const SP<MapNodeViewController>& station : stations)
            if (station->GetLevelId() == levelId)
                return station;
        return SP<MapNodeViewController>();
    }
    SP<MapNodeProfilePictureFrameView> GetUserProfilePictureView() const override { return portrait; }
    void SetCurrentUserProfilePicVisibility(bool) override {}
    // Hands out a weak pointer, so whoever holds it can tell that the view is gone without keeping
    // it alive.
    std::weak_ptr<int> GetLifetime() const override { return lifetime; }

    CSceneObject root;
    CSceneResources resources;
    std::vector<SP<MapNodeViewController>> stations;
    SP<ManagedSceneObject> managedFrameRoot;
    SP<MapNodeProfilePictureFrameView> portrait;
    // Only its ownership matters, not the number it holds: it expires with the view.
    std::shared_ptr<int> lifetime;
};

// A lesson of the map: the map's start brings it, a pan is its step.
class MapGreetingLesson : public Tutorial
{
public:
    MapGreetingLesson(Robotlegs::ServiceLocator& locator, int id) : Tutorial(locator, id, id, "MapGreetingLesson") {}
    // Looks at the hook alone and ignores its parameters, so any MAP_STARTED can bring the lesson.
    bool ShouldActivate(const CStringId& hook, const TutorialParameters&) override
    {
        return hook == TutorialHooks::MAP_STARTED;
    }
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters&) override
    {
        return hook == TutorialHooks::MAP_PANNED;
    }
};

struct ProgressionMap
{
    // Registers the services first and makes the view last, because the view's portrait is built
    // with this locator.
    ProgressionMap()
    {
        locator.RegisterSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>();
        // Registered as unmanaged: the input manager is a member of this struct, and the locator
        // only gets its address.
        locator.RegisterUnmanagedSingleton<GenericSwitcher::SceneObjectInputManager,
                                           GenericSwitcher::SceneObjectInputManager>(&inputManager);
        locator.RegisterSingleton<GenericSwitcher::PlaybackQueue, GenericSwitcher::PlaybackQueue>();
        locator.RegisterSingleton<GenericSwitcher::TimelineManager, GenericSwitcher::TimelineManager>();
        locator.RegisterSingleton<MapLevelsModel, MapLevelsModel>();
        // Enabled at the start, so that the tests can see the step switch touches off and on
        // again.
        inputManager.Enable();
        Flash::IEventDispatcher* dispatcher = locator.Resolve<Flash::IEventDispatcher>();
        const CStringId watched[] = {NextLevelSelectedEvent::NEXT_LEVEL_SELECTED_BY_PROGRESSION,
                                     TopBarEvent::HIDE_TOP_BAR,
                                     TopBarEvent::SHOW_TOP_BAR,
                                     BottomBarEvent::HIDE_BOTTOM_BAR,
                                     BottomBarEvent::SHOW_BOTTOM_BAR,
                                     LevelClickedOnMapEvent::LEVEL_CLICKED_ON_MAP,
                                     UpdateToplistEvent::UPDATE_TOPLIST};
        // Writes down only the types, in the order they come, for the tests to count or compare.
        for (const CStringId& type : watched)
            dispatcher->AddEventListener(type,
                                         [this](const Flash::Event& event) { events.push_back(event.GetType()); });
        view.reset(new TestMapView(locator));
    }

    // A level without a station is passed on as a null pointer. Queueing lets no time pass; that
    // happens only in RunTo.
    void Queue(unsigned int from, unsigned int to)
    {
        locator.Resolve<GenericSwitcher::PlaybackQueue>()->QueuePlaybackStep(SP<GenericSwitcher::PlaybackStep>(
            new RecentLevelProgressionPlaybackStep(locator, *locator.Resolve<GenericSwitcher::TimelineManager>(), *view,
                                                   view->GetMapNodeViewWithLevelId(from),
                                                   view->GetMapNodeViewWithLevelId(to))));
    }

    // Frames of an eighth of a second (exact in binary): the timers, the scene's tracks, then
    // the map context's queue and tweens, as the application orders them.
    void RunTo(float seconds)
    {
        // The time is counted from the creation of the map, not from the last call: RunTo(2.375f)
        // runs until 19 frames have passed in all, so after RunTo(2.25f) it adds just one. A time
        // already passed does nothing.
        while (frames < static_cast<int>(seconds * 8.0f + 0.5f))
        {
            ++frames;
            // Advanced first, because the timer manager and the timeline manager both read this
            // timer in the same frame.
            timer.Advance(0.125f);
            // One manager shared by the whole process, so delays started here can still fall due
            // after this struct is gone; a test below makes use of that.
            Flash::TimerManager::Get().Update(timer);
            CSceneObjectAnimations::Update(&view->root, 0.125f);
            locator.Resolve<GenericSwitcher::PlaybackQueue>()->Update(0.125f);
            locator.Resolve<GenericSwitcher::TimelineManager>()->Update(timer);
            // Comes last, so that the positions the tracks and tweens have just set are taken into
            // the transformations within the same frame.
            CSceneObjectAnimations::UpdateTransformation(&view->root);
        }
    }

    int Count(const CStringId& type) const
    {
        int count = 0;
        for (const CStringId& sent : events)
            count += sent == type ? 1 : 0;
        return count;
    }

    // Members go in reverse order: the view before the locator it was built with, and the input
    // manager after the locator that holds its address.
    GenericSwitcher::SceneObjectInputManager inputManager;
    Robotlegs::ServiceLocator locator;
    std::unique_ptr<TestMapView> view;
    std::vector<CStringId> events;
    CTimer timer;
    int frames = 0;
};
} // namespace

// 2.35 s of flight, then a 2.0 s pause before the map offers level 5.
TEST(RecentLevelProgressionPlaybackStep, FliesThenPausesWithTouchesOff)
{
    ProgressionMap map;
    map.Queue(4, 5);
    // Level 5 is unlocked already; it shows as locked until the portrait arrives.
    const SP<MapNodeViewController> to = map.view->GetMapNodeViewWithLevelId(5);
    struct Moment
    {
        float seconds;
        bool arrived;
        bool offered;
        bool inputEnabled;
    };
    // The flight of 2.35 s ends between the frames at 2.25 and 2.375, so the arrival is first seen
    // at 2.375. Adding the pause of 2.0 s gives 4.35, first seen at 4.375. The row at 6.0 shows
    // that the level is not offered a second time.
    const Moment moments[] = {
        {0.125f, false, false, false}, {2.25f, false, false, false}, {2.375f, true, false, false},
        {4.25f, true, false, false},   {4.375f, true, true, true},   {6.0f, true, true, true},
    };
    for (const Moment& moment : moments)
    {
        // The moments have to stand in rising order, since RunTo cannot go back.
        map.RunTo(moment.seconds);
        EXPECT_EQ(to->IsUnlocked(), moment.arrived) << moment.seconds;
        EXPECT_EQ(map.Count(NextLevelSelectedEvent::NEXT_LEVEL_SELECTED_BY_PROGRESSION), moment.offered ? 1 : 0)
            << moment.seconds;
        // Touches are off from the first frame and come back together with the offer, not already
        // on arrival.
        EXPECT_EQ(map.inputManager.IsEnabled(), moment.inputEnabled) << moment.seconds;
    }
    // The portrait now stands at level 5, at the station's origin.
    EXPECT_EQ(map.view->portrait->GetLevelId(), 5u);
    // The frame has moved from the station of level 4 to that of level 5. Its translation is
    // relative to the parent, so an x near 0 means that it stands on the station, not at the map's
    // origin.
    EXPECT_EQ(map.view->managedFrameRoot->Get()->GetParent(), to->GetSceneObject());
    EXPECT_NEAR(map.view->managedFrameRoot->Get()->GetTransformation().translation.x, 0.0f, 0.01f);
    EXPECT_EQ(map.Count(TopBarEvent::HIDE_TOP_BAR), 1);
    EXPECT_EQ(map.Count(BottomBarEvent::HIDE_BOTTOM_BAR), 1);
}

TEST(RecentLevelProgressionPlaybackStep, MissingStationCompletesAtOnceAndLeavesTheMapUsable)
{
    ProgressionMap map;
    // Level 9 has no station, so the step gets a null pointer as its target.
    map.Queue(4, 9);
    map.RunTo(0.25f);
    // Neither the touches nor the bars may be left changed by a step that had nowhere to fly.
    EXPECT_TRUE(map.inputManager.IsEnabled());
    EXPECT_TRUE(map.events.empty());
    // The step has left the queue, so it does not hold up steps that come later.
    EXPECT_EQ(map.locator.Resolve<GenericSwitcher::PlaybackQueue>()->GetRunningCount(), 0);
}

// Leaving the map during the pause: the pending delay never reaches the destroyed step.
TEST(RecentLevelProgressionPlaybackStep, LeavingDuringThePauseIsClean)
{
    // Held by pointer so that the whole map can be destroyed in the middle of the test.
    std::unique_ptr<ProgressionMap> map(new ProgressionMap());
    map->Queue(4, 5);
    // Three seconds lie within the pause, which runs from 2.35 to 4.35, so the delay is pending
    // when the map goes.
    map->RunTo(3.0f);
    // Copied before the map is destroyed, since the timer is its member; the copy carries on from
    // the same time.
    CTimer later = map->timer;
    map.reset();
    // 32 frames of 0.125 s are 4 s, which takes the time from 3.0 to 7.0 and well past the end of
    // the pause.
    for (int i = 0; i < 32; ++i)
    {
        later.Advance(0.125f);
        Flash::TimerManager::Get().Update(later);
    }
    // There is no value to compare: the test passes if the updates after the map's end touch
    // nothing that was destroyed.
    SUCCEED();
}

// After the portrait has arrived the new level's dialog opens; while a lesson that greets the
// level is on screen, only the bars come back, and the dialog opens once the lesson has closed.
TEST(MapViewMediator, NextLevelAfterProgressionOpensItsDialogOnceNoLessonIsShown)
{
    // The order is part of the expectation: the bars are hidden and the toplist is asked for
    // before the level counts as clicked.
    const std::vector<CStringId> dialog = {TopBarEvent::HIDE_TOP_BAR, BottomBarEvent::HIDE_BOTTOM_BAR,
                                           UpdateToplistEvent::UPDATE_TOPLIST,
                                           LevelClickedOnMapEvent::LEVEL_CLICKED_ON_MAP};
    const std::vector<CStringId> bars = {TopBarEvent::SHOW_TOP_BAR, BottomBarEvent::SHOW_BOTTOM_BAR};
    struct Case
    {
        // The first list is what follows the arrival, the second what follows the hooks sent after
        // it. With no lesson the second is empty, because the dialog has already opened.
        unsigned int level;
        bool lesson;
        std::vector<CStringId> onArrival;
        std::vector<CStringId> afterLesson;
    };
    const Case cases[] = {
        {3, false, dialog, {}},
        {3, true, bars, dialog},
        {4, true, bars, dialog},
        // A level the map does not hold does nothing.
        {42, false, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.lesson ? " after a lesson" : ""));
        ProgressionMap map;
        MapLevelsModel& levels = *map.locator.Resolve<MapLevelsModel>();
        // Only level 5 is locked. The levels 3 and 4 used in the table are unlocked, and 42 is not
        // there at all.
        for (unsigned int id = 1; id <= 5; ++id)
            levels.Add(Level(id, id > 4));
        // The mediator asks the lessons whether one runs.
        map.locator.RegisterSingleton<OnScreen, OnScreen>();
        // The tutorial model and the screen's owner are registered before the mediator is made,
        // since it needs them to learn whether a lesson runs.
        map.locator.RegisterSingleton<TutorialModel, TutorialModel>();
        TutorialModel& lessons = *map.locator.Resolve<TutorialModel>();
        // Two lessons answer to the same hooks, so the second MAP_STARTED at the end still has a
        // lesson that has not been closed before.
        lessons.AddTutorial(SP<ITutorial>(new MapGreetingLesson(map.locator, 1)));
        lessons.AddTutorial(SP<ITutorial>(new MapGreetingLesson(map.locator, 2)));
        MapViewMediator mediator(map.locator);
        // Called before any hook or event is sent, so that the mediator is in place when the
        // lesson starts.
        mediator.OnRegister();
        Flash::IEventDispatcher& dispatcher = *map.locator.Resolve<Flash::IEventDispatcher>();
        // The pan that ends the lesson is the player's.
        const auto hook = [&dispatcher](const CStringId& id)
        {
            TutorialParameters parameters;
            // Marks the hook as the player's own act.
            parameters.SetParameter("player", 1);
            dispatcher.DispatchEvent(TutorialHookEvent(TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED, id, parameters));
        };
        // Sent before the arrival, so the lesson is already on screen when the new level is
        // offered.
        if (c.lesson)
            hook(TutorialHooks::MAP_STARTED);
        dispatcher.DispatchEvent(
            NextLevelSelectedEvent(NextLevelSelectedEvent::NEXT_LEVEL_SELECTED_BY_PROGRESSION, c.level));
        std::vector<CStringId> seen;
        // The event the test itself sends is among the watched types, so it is left out and only
        // the mediator's answer remains.
        for (const CStringId& type : map.events)
            if (type != NextLevelSelectedEvent::NEXT_LEVEL_SELECTED_BY_PROGRESSION)
                seen.push_back(type);
        EXPECT_EQ(seen, c.onArrival);
        // Emptied so that the second comparison sees only what follows the lesson's end.
        map.events.clear();
        hook(TutorialHooks::MAP_PANNED);
        // Lessons later open nothing more.
        hook(TutorialHooks::MAP_STARTED);
        // The second round of start and pan adds nothing: the waiting dialog is used up by the
        // first pan, so the list compared next holds it once.
        hook(TutorialHooks::MAP_PANNED);
        EXPECT_EQ(map.events, c.afterLesson);
    }
}

// Friends' names and picture addresses come from the network: they are kept cut to fixed
// buffers.
TEST(MapNodeProfilePictureFrameView, NamesAndAddressesAreCutToTheirBuffers)
{
    ProgressionMap map;
    // Must be longer than the name buffer for the cut to show: with 300 characters the expectation
    // holds up to a buffer size of 301.
    const std::string longName(300, 'n');
    // 16 characters of prefix and 1000 more make 1016, longer than the address buffer has to be
    // for the same reason.
    const std::string longUrl = "http://pictures/" + std::string(1000, 'u');
    // Hung under the view's root, so the frame is deleted with the rest of the scene.
    CSceneObject* frameRoot = new CSceneObject(&map.view->root, -1, 0);
    CSceneObject* frame = new CSceneObject(frameRoot, -1, 0);
    frame->SetName(CStringId("ProfilePictureFrame"));
    const SP<ManagedSceneObject> managed(new ManagedSceneObject(frameRoot));
    struct Case
    {
        const char* name;
        const char* url;
        size_t nameLength;
        size_t urlLength;
    };
    // The longest text kept is one less than the buffer, which leaves room for the closing zero.
    // Short texts stay whole, and null pointers give empty strings.
    const Case cases[] = {
        {"Ann", "http://pictures/1", 3, 17},
        {longName.c_str(), longUrl.c_str(), MapNodeProfilePictureFrameView::NAME_BUFFER_SIZE - 1,
         MapNodeProfilePictureFrameView::URL_BUFFER_SIZE - 1},
        {nullptr, nullptr, 0, 0},
    };
    for (const Case& c : cases)
    {
        // Each portrait uses the same frame and ends with its round of the loop, before the next
        // one is made.
        MapNodeProfilePictureFrameView portrait(map.locator, managed, map.view->resources, false, 7, 12, c.name, c.url,
                                                false);
        EXPECT_EQ(std::string(portrait.GetName()).size(), c.nameLength);
        EXPECT_EQ(std::string(portrait.GetPictureUrl()).size(), c.urlLength);
    }
}
