/*
 * Opens the quit, failed and success game over dialogs over a scene built in code, then checks
 * what they show, which stars they fire and which events they send. A view passed to Open is
 * joined to its mediator through the fixture's locator and mediator map, and its events come back
 * through the shared dispatcher into the list heard. Time moves only when a test calls Frames,
 * which steps the process-wide timer manager and the fixture's timelines together. One handle,
 * entry, holds the open dialog, so a view pointer returned by Open is good only until entry is
 * replaced or reset.
 */
#include "core/platform/CTimer.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "coretest/LogCapture.h"
#include "gametest/MakeVector.h"
#include "gametest/SceneTree.h"
#include "genericswitcher/event/ConnectEvent.h"
#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "genericswitcher/event/GameOverDialogClosedEvent.h"
#include "genericswitcher/model/ItemTarget.h"
#include "genericswitcher/model/ItemTargetProgress.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "genericswitcher/view/playback/TimelineManager.h"
#include "robotlegs/MediatedViewUtil.h"
#include "robotlegs/MediatorMap.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/ToplistInvalidateCacheEvent.h"
#include "shared/event/UpdateToplistEvent.h"
#include "shared/model/GrellSharedToplistEntry.h"
#include "shared/view/ToplistViewController.h"
#include "switcher/event/RetryButtonClickedEvent.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "switcher/view/FailGameOverDialogViews.h"
#include "switcher/view/GameOverDialogViewMediators.h"
#include "switcher/view/SuccessGameOverDialogViews.h"
#include "wexmoorcommon/flash/ButtonPressedEvent.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/TimerManager.h"
#include "wexmoorcommon/flash/TouchEvent.h"
#include "wexmoorcommon/touch/CAppTouch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
// A dialog scene made in code with the children the dialogs look for; the handle deletes the
// whole tree.
class DialogTree : public SceneTree
{
public:
    // Names are the whole contract here: the tests find each part through CStringId, so renaming a
    // child here makes its lookup come back empty.
    DialogTree()
    {
        CSceneObject* root = Get();
        for (const char* name : {"CloseButton", "RetryButton", "ShareButton", "GrowthRate", "ScoreAmount",
                                 "RewardAmount", "requirement_panel", "LevelNumber"})
            Add(root, name);
        char name[32];
        for (int n = 1; n <= 4; ++n)
        {
            // There are four bars but only three stars, so a lookup of Star4 in this tree gives
            // null.
            std::snprintf(name, sizeof(name), "Star%d", n);
            if (n <= 3)
                Add(root, name);
            std::snprintf(name, sizeof(name), "GrowthBar%d", n);
            Add(root, name);
        }
        // The toplist parts are nested, with the connection text two levels below the container,
        // while the buttons, texts, stars and bars hang straight from the root.
        CSceneObject* container = Add(root, "ToplistContainer");
        Add(container, "ToplistBounds");
        Add(container, "ScrollingArea");
        Add(Add(container, "NoConnection"), "NoConnectionText");
    }
};

// A missing child counts as not shown. Only the object's own visibility is read, so a child under
// a hidden parent would still count as shown.
bool Shown(const ModalView& view, const char* name)
{
    const CSceneObject* object = view.GetSceneObject()->Find(CStringId(name));
    return object != nullptr && object->GetVisibility() != CSceneObject::VISIBILITY_NEVER;
}

// Sends the release of a touch straight to the button, so neither its position nor the scene
// around it plays a part. On a null button the assertion leaves Tap only, and the calling test
// goes on with a failure recorded.
void Tap(GenericSwitcher::ButtonViewController* button)
{
    ASSERT_NE(nullptr, button);
    CAppTouch touch;
    button->DispatchEvent(Flash::TouchEvent(touch, CTouchButton::BUTTON_UP));
}

// The growth in percent at which stars 1, 2 and 3 are due: a growth of 57 reaches only the first,
// 70 the first two and 100 all three.
CVector<unsigned int> Thresholds() { return MakeVector<unsigned int>({30, 60, 90}); }

// Shared ground for the dialog tests: the services, the view to mediator mappings, the clocks and
// a record of the events the dialogs send.
class GameOverDialogs : public ::testing::Test
{
protected:
    // The timelines are constructed with the locator, so the locator has to stay declared before
    // them among the members.
    GameOverDialogs() : parent(nullptr, -1, 0), timelines(locator)
    {
        // Registered as unmanaged: the dispatcher is a plain member of the fixture and is
        // destroyed with it.
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        // Each concrete view type is mapped to its own mediator, the boss and collection variants
        // included.
        mediators.MapView<QuitGameOverDialogView, QuitGameOverDialogViewMediator>();
        mediators.MapView<FailedGameOverDialogView, FailedGameOverDialogViewMediator>();
        mediators.MapView<FailedCollectionGameOverDialogView, FailedCollectionGameOverDialogViewMediator>();
        mediators.MapView<SuccessGameOverDialogView, SuccessGameOverDialogViewMediator>();
        mediators.MapView<SuccessBossGameOverDialogView, SuccessBossGameOverDialogViewMediator>();
        mediators.MapView<SuccessCollectionGameOverDialogView, SuccessCollectionGameOverDialogViewMediator>();
        // One listener serves all four event types and notes them in the order they arrive. The
        // cache event also carries a level id, which is kept apart in levelIds.
        for (const CStringId* type :
             {&GenericSwitcher::GameOverDialogClosedEvent::CLOSED, &RetryButtonClickedEvent::RETRY_BUTTON_CLICKED,
              &ToplistInvalidateCacheEvent::TOPLIST_CACHE_INVALIDATED, &UpdateToplistEvent::UPDATE_TOPLIST})
            dispatcher.AddEventListener(*type,
                                        [this](const Flash::Event& event)
                                        {
                                            heard.push_back(event.GetType());
                                            if (const ToplistInvalidateCacheEvent* invalidate =
                                                    dynamic_cast<const ToplistInvalidateCacheEvent*>(&event))
                                                levelIds.push_back(invalidate->GetLevelId());
                                        });
    }
    // The dialog goes first, then two seconds of frames let leftover timers run out while the
    // locator, dispatcher and timelines still exist. The members are destroyed only after this
    // body, and the timer manager is process-wide, so a timer left in it would reach into the next
    // test.
    ~GameOverDialogs() override
    {
        entry = SP<Robotlegs::MediatedView<ModalView>>();
        // Timers of a dialog under test must never outlive it.
        Frames(2.0f);
    }

    // Takes the concrete type as D so that a test gets its own view type back without a cast.
    // Assigning entry lets go of the dialog opened before, but only after the new one has been
    // created; tests that must not have two at once reset entry first.
    template <typename D>
    D* Open(D* view)
    {
        entry = Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView, D>(locator, mediators, view);
        return view;
    }
    // The dialog most tests use: only the growth varies, while the reward of 40 and the star
    // thresholds stay fixed.
    SuccessGameOverDialogView* OpenSuccess(unsigned int growth)
    {
        return Open(new SuccessGameOverDialogView(locator, SP<ManagedSceneObject>(new DialogTree()), &parent, timelines,
                                                  growth, 40, 7, Thresholds()));
    }
    // Frames of 1/30 s of the timer manager and the timelines alike, so that the delay and the
    // count-up are measured in the same seconds.
    void Frames(float seconds)
    {
        // The slack of 1e-4 keeps rounding in the summed t from adding a frame: 0.1 s is three
        // frames, and without it a sum just below 0.1 would run a fourth.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 30.0f)
        {
            timer.Advance(1.0f / 30.0f);
            Flash::TimerManager::Get().Update(timer);
            timelines.Update(timer);
        }
    }
    int Heard(const CStringId& type) const
    {
        int count = 0;
        for (const CStringId& each : heard)
            count += each == type ? 1 : 0;
        return count;
    }

    Robotlegs::ServiceLocator locator;
    Flash::EventDispatcher dispatcher;
    Robotlegs::MediatorMap mediators;
    CSceneObject parent;
    GenericSwitcher::TimelineManager timelines;
    CTimer timer;
    // Owns the dialog under test. Resetting it is how the tests free a dialog.
    SP<Robotlegs::MediatedView<ModalView>> entry;
    // Event types in order of arrival, added up over the whole test unless a test clears them.
    std::vector<CStringId> heard;
    // One level id for each cache event heard, in the same order.
    std::vector<unsigned int> levelIds;
};
} // namespace

// The frames bracket the timing: at 0.7 s the count-up has not started, at 0.8 s it has, at 1.8 s
// the text has left zero and at 3.2 s it stands at its final value.
TEST_F(GameOverDialogs, GrowthCountsUpAfterADelayAndFiresTheStarsItPasses)
{
    // Bit n of stars stands for Star n, so bit 0 is unused and all three stars make 0xE. The score
    // is the growth times a thousand, so 57 gives 57000.
    const struct
    {
        unsigned int growth;
        const char* text;
        const char* score;
        unsigned int stars;
        bool fourthBar;
    } cases[] = {
        {100, "100%", "100000", (1u << 1) | (1u << 2) | (1u << 3), true},
        // Progress past the targets: the growth is shown as it is, not cut to 100.
        {666, "666%", "666000", (1u << 1) | (1u << 2) | (1u << 3), true},
        {57, "57%", "57000", 1u << 1, false},
        {0, "0%", "0", 0u, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.growth);
        SuccessGameOverDialogView* dialog = OpenSuccess(c.growth);
        // Score and reward are complete as soon as the dialog opens; only the growth is counted
        // up.
        EXPECT_STREQ(c.score, dialog->GetScoreText());
        EXPECT_STREQ("40", dialog->GetRewardText());
        EXPECT_FALSE(Shown(*dialog, "Star1"));
        Frames(0.7f);
        EXPECT_FALSE(dialog->HasGrowthTweenStarted());
        EXPECT_STREQ("0%", dialog->GetGrowthText());
        Frames(0.1f);
        EXPECT_TRUE(dialog->HasGrowthTweenStarted());
        Frames(1.0f);
        // With a growth of zero the text rightly stays at 0%, so the halfway check applies to the
        // other cases only.
        if (c.growth > 0)
        {
            EXPECT_STRNE("0%", dialog->GetGrowthText());
        }
        Frames(1.4f);
        EXPECT_STREQ(c.text, dialog->GetGrowthText());
        EXPECT_EQ(c.stars, dialog->GetFiredStars());
        // Star3 must be visible exactly when bit 3 has fired, which ties the fired mask to what
        // the scene shows.
        EXPECT_EQ((c.stars & (1u << 3)) != 0, Shown(*dialog, "Star3"));
        // The fourth bar is expected at 100 and 666 and stays hidden at 57 and 0.
        EXPECT_EQ(c.fourthBar, Shown(*dialog, "GrowthBar4"));
    }
}

// Drives SetGrowthRate by hand with no frames in between, so the dialog's own count-up cannot
// interfere. One call fires at most one star: the step from 25 to 65 passes 30 and 60 but fires
// Star1 alone.
TEST_F(GameOverDialogs, AJumpPastTwoThresholdsFiresOnlyTheFirstAndSkipsTheSecondForGood)
{
    SuccessGameOverDialogView* dialog = OpenSuccess(100);
    dialog->SetGrowthRate(25);
    EXPECT_EQ(0u, dialog->GetFiredStars());
    dialog->SetGrowthRate(65);
    EXPECT_EQ(1u << 1, dialog->GetFiredStars());
    // Both values lie above 60 and below 90. Star2's threshold was already passed in the jump to
    // 65, so neither call may fire it late.
    dialog->SetGrowthRate(70);
    dialog->SetGrowthRate(89);
    EXPECT_EQ(1u << 1, dialog->GetFiredStars());
    dialog->SetGrowthRate(90);
    // Reaching 90 exactly is enough for Star3, and the mask becomes 0xA with the gap at bit 2 left
    // open.
    EXPECT_EQ((1u << 1) | (1u << 3), dialog->GetFiredStars());
    EXPECT_FALSE(Shown(*dialog, "Star2"));
}

// Only the stars the growth will reach, and their bars, are centred as a group. At 70 the first
// two stars, at -60 and 0, have their middle at -30 and move by 30 to -30 and 30; the first two
// bars, at -120 and -40, move by 80 to -40 and 40. At 100 both rows are full and stay where they
// were.
TEST_F(GameOverDialogs, TheStarsToComeAndTheirBarsStandCentredInTheirRows)
{
    // Stars at -60, 0, 60 and bars at -120 .. 120, as the shipped dialog lays them.
    const struct
    {
        unsigned int growth;
        std::vector<float> stars;
        std::vector<float> bars;
    } cases[] = {
        {40, {0.0f}, {0.0f}},
        {70, {-30.0f, 30.0f}, {-40.0f, 40.0f}},
        {100, {-60.0f, 0.0f, 60.0f}, {-120.0f, -40.0f, 40.0f, 120.0f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.growth);
        // Kept as a raw pointer so that the children can be placed before the dialog takes the
        // tree; the positions have to be in place by the time it is opened.
        DialogTree* tree = new DialogTree();
        char name[32];
        for (int n = 1; n <= 4; ++n)
        {
            std::snprintf(name, sizeof(name), "Star%d", n);
            // Star4 does not exist in the tree, hence the check here and none for the bars, of
            // which there are four.
            if (CSceneObject* star = tree->Get()->Find(CStringId(name)))
                star->GetTransformation().translation.x = -60.0f + 60.0f * static_cast<float>(n - 1);
            std::snprintf(name, sizeof(name), "GrowthBar%d", n);
            tree->Get()->Find(CStringId(name))->GetTransformation().translation.x =
                -120.0f + 80.0f * static_cast<float>(n - 1);
        }
        SuccessGameOverDialogView* dialog = Open(new SuccessGameOverDialogView(
            locator, SP<ManagedSceneObject>(tree), &parent, timelines, c.growth, 40, 7, Thresholds()));
        // Reuses the name buffer by reference. Children are numbered from 1, which is why the
        // callers pass i + 1.
        const auto x = [dialog, &name](const char* format, size_t n)
        {
            std::snprintf(name, sizeof(name), format, static_cast<int>(n));
            return dialog->GetSceneObject()->Find(CStringId(name))->GetTransformation().translation.x;
        };
        for (size_t i = 0; i < c.stars.size(); ++i)
            EXPECT_FLOAT_EQ(c.stars[i], x("Star%d", i + 1)) << "star " << i + 1;
        for (size_t i = 0; i < c.bars.size(); ++i)
            EXPECT_FLOAT_EQ(c.bars[i], x("GrowthBar%d", i + 1)) << "bar " << i + 1;
        // The count-up still lights exactly the stars laid out.
        Frames(3.2f);
        // The masks again have bit n for Star n: 0xE is stars 1 to 3, 0x6 is stars 1 and 2, and
        // 0x2 is Star1 alone.
        EXPECT_EQ(c.stars.size() == 3 ? 0xEu : c.stars.size() == 2 ? 0x6u : 0x2u, dialog->GetFiredStars());
    }
}

// Runs each pairing of dialog and input through the same steps: open, press twice, then expect a
// closed dialog and a single event. Retry sends its own event; close, share, back and connect all
// report the dialog as closed.
TEST_F(GameOverDialogs, EachButtonClosesTheDialogOnceAndSendsItsEvent)
{
    // These values show up in the trace of a failing case as open/press, so 2/1 means SUCCESS with
    // RETRY.
    enum EOpen
    {
        QUIT,
        FAILED,
        SUCCESS,
        BOSS_SUCCESS,
        COLLECTION_SUCCESS,
    };
    enum EPress
    {
        CLOSE,
        RETRY,
        SHARE,
        BACK,
        CONNECT,
    };
    const struct
    {
        EOpen open;
        EPress press;
        CStringId expected;
    } cases[] = {
        {QUIT, CLOSE, GenericSwitcher::GameOverDialogClosedEvent::CLOSED},
        {QUIT, RETRY, RetryButtonClickedEvent::RETRY_BUTTON_CLICKED},
        {QUIT, BACK, GenericSwitcher::GameOverDialogClosedEvent::CLOSED},
        {FAILED, RETRY, RetryButtonClickedEvent::RETRY_BUTTON_CLICKED},
        {FAILED, CONNECT, GenericSwitcher::GameOverDialogClosedEvent::CLOSED},
        {SUCCESS, SHARE, GenericSwitcher::GameOverDialogClosedEvent::CLOSED},
        {SUCCESS, RETRY, RetryButtonClickedEvent::RETRY_BUTTON_CLICKED},
        {BOSS_SUCCESS, CLOSE, GenericSwitcher::GameOverDialogClosedEvent::CLOSED},
        {COLLECTION_SUCCESS, SHARE, GenericSwitcher::GameOverDialogClosedEvent::CLOSED},
        {COLLECTION_SUCCESS, RETRY, RetryButtonClickedEvent::RETRY_BUTTON_CLICKED},
    };
    const LogCapture quiet;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.open << "/" << c.press);
        // The record is shared by all cases, and the count of one below holds only if each starts
        // empty.
        heard.clear();
        const SP<ManagedSceneObject> scene(new DialogTree());
        BaseGameOverDialogView* dialog = nullptr;
        // Both stay null for a dialog that does not set them here, and Tap then fails the test
        // instead of pressing nothing unnoticed.
        GenericSwitcher::ButtonViewController* retry = nullptr;
        GenericSwitcher::ButtonViewController* share = nullptr;
        switch (c.open)
        {
        case QUIT:
            retry = Open(new QuitGameOverDialogView(locator, scene, &parent, 7))->GetRetryButton();
            break;
        case FAILED:
            retry =
                Open(new FailedGameOverDialogView(locator, scene, &parent, 7, false, &GrellGameModeEnum::GRELL_CLASSIC))
                    ->GetRetryButton();
            break;
        case SUCCESS:
        // The two success dialogs share a branch because the boss view converts to
        // SuccessGameOverDialogView. Open is still called with the concrete type, so each gets its
        // own mediator.
        case BOSS_SUCCESS:
        {
            SuccessGameOverDialogView* success =
                c.open == SUCCESS
                    ? Open(new SuccessGameOverDialogView(locator, scene, &parent, timelines, 50, 0, 7, Thresholds()))
                    : Open(new SuccessBossGameOverDialogView(locator, scene, &parent, timelines, 50, 0, 7,
                                                             Thresholds()));
            retry = success->GetRetryButton();
            share = success->GetShareButton();
            break;
        }
        case COLLECTION_SUCCESS:
        {
            SuccessCollectionGameOverDialogView* success =
                Open(new SuccessCollectionGameOverDialogView(locator, scene, &parent, 50, 7, 2));
            retry = success->GetRetryButton();
            share = success->GetShareButton();
            break;
        }
        }
        // The close button, the toplist and the closed state are reached through the common base,
        // whichever dialog was opened.
        dialog = dynamic_cast<BaseGameOverDialogView*>(entry->GetView());
        ASSERT_NE(nullptr, dialog);
        // A toplist-less level shows the connect button.
        EXPECT_TRUE(dialog->GetToplist()->IsShowingConnectButton());
        // The second round presses a dialog that is already closed, and must add no event.
        for (int twice = 0; twice < 2; ++twice)
        {
            switch (c.press)
            {
            case CLOSE:
                Tap(dialog->GetCloseButton());
                break;
            case RETRY:
                Tap(retry);
                break;
            case SHARE:
                Tap(share);
                break;
            case BACK:
                // The back button is no part of the scene; it reaches the dialog as an event on
                // the shared dispatcher.
                dispatcher.DispatchEvent(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::BACK_BUTTON));
                break;
            case CONNECT:
                Tap(dialog->GetToplist()->GetConnectButton());
                break;
            }
        }
        EXPECT_TRUE(dialog->IsClosed());
        // An assertion, not an expectation, because the next line reads heard[0].
        ASSERT_EQ(1u, heard.size());
        EXPECT_EQ(c.expected, heard[0]);
        // Frees the dialog before the next case opens one, so that a back event sent later cannot
        // be answered by two dialogs.
        entry = SP<Robotlegs::MediatedView<ModalView>>();
    }
}

// Walks through the four states that are not a finished connection and expects silence, then sends
// the connected state and expects exactly two events.
TEST_F(GameOverDialogs, OnlyAConnectedStateRefreshesTheToplist)
{
    Open(new FailedGameOverDialogView(locator, SP<ManagedSceneObject>(new DialogTree()), &parent, 9, false,
                                      &GrellGameModeEnum::GRELL_CLASSIC));
    for (GenericSwitcher::ConnectionState state : {GenericSwitcher::CONNECTION_STATE_DISCONNECTED,
                                                   GenericSwitcher::CONNECTION_STATE_CONNECTING_TO_SOCIAL_NETWORK,
                                                   GenericSwitcher::CONNECTION_STATE_SOCIAL_SESSION_OPENED,
                                                   GenericSwitcher::CONNECTION_STATE_SOCIAL_NETWORK_CONNECTION_FAILED})
        dispatcher.DispatchEvent(ConnectionStateChangedEvent(ConnectionStateChangedEvent::CHANGED, state));
    EXPECT_TRUE(heard.empty());
    dispatcher.DispatchEvent(ConnectionStateChangedEvent(
        ConnectionStateChangedEvent::CHANGED, GenericSwitcher::CONNECTION_STATE_CONNECTED_TO_SOCIAL_NETWORK));
    ASSERT_EQ(2u, heard.size());
    // The order matters: the cached list is invalidated before the update is asked for.
    EXPECT_EQ(ToplistInvalidateCacheEvent::TOPLIST_CACHE_INVALIDATED, heard[0]);
    EXPECT_EQ(UpdateToplistEvent::UPDATE_TOPLIST, heard[1]);
    // The id is the 9 the dialog was opened with, so only that level's entry is named.
    EXPECT_EQ(std::vector<unsigned int>{9}, levelIds);
}

// Covers both ends of the delay: a dialog closed while the delay still runs, and one freed after
// the count-up has begun.
TEST_F(GameOverDialogs, ADialogClosedOrFreedEarlyLeavesNoTimerOrTweenToFire)
{
    SuccessGameOverDialogView* closed = OpenSuccess(100);
    // Half a second is short of the 0.7 s at which the count-up is still waiting, so a delayed
    // call is pending when the dialog closes.
    Frames(0.5f);
    closed->CloseAtOnce();
    EXPECT_EQ(0, closed->GetPendingDelayedExecutionCount());
    entry = SP<Robotlegs::MediatedView<ModalView>>();
    // Together with the half second before, this passes the moment the count-up would have begun;
    // no timeline may have appeared.
    Frames(1.0f);
    EXPECT_EQ(0, timelines.GetTimelineCount());

    // Freed mid count-up: the tween runs on (here nothing plays the scene's tracks, so it never
    // ends) without reaching into the freed dialog.
    SuccessGameOverDialogView* freed = OpenSuccess(100);
    Frames(1.0f);
    ASSERT_TRUE(freed->HasGrowthTweenStarted());
    EXPECT_EQ(1, timelines.GetTimelineCount());
    // From here on the pointer freed dangles and must not be used. The frames that follow are the
    // check itself: they step the tween without its dialog.
    entry = SP<Robotlegs::MediatedView<ModalView>>();
    Frames(2.5f);
}

// Gives one target, 3 of 30, to a classic and a boss dialog: the first prints 3/30 in its first
// slot, the second leaves that text empty.
TEST_F(GameOverDialogs, TheFailedDialogShowsHowFarEachTargetCameOutsideBossLevelsOnly)
{
    CVector<SP<GenericSwitcher::ItemTargetProgress>> progresses;
    progresses.PushBack(SP<GenericSwitcher::ItemTargetProgress>(new GenericSwitcher::ItemTargetProgress(
        SP<GenericSwitcher::ItemTarget>(new GenericSwitcher::ItemTarget(2, 30)))));
    progresses[0]->IncreaseProgressAmount(3);
    const LogCapture quiet;
    for (const GenericSwitcher::GameModeEnum* mode :
         {&GrellGameModeEnum::GRELL_CLASSIC, &GrellGameModeEnum::GRELL_BOSS})
    {
        // Modes are told apart by the address of their static object, so the pointers in the list
        // must be those objects themselves.
        const bool boss = mode == &GrellGameModeEnum::GRELL_BOSS;
        SCOPED_TRACE(boss);
        DialogTree* tree = new DialogTree();
        CSceneObject* panel = tree->Get()->Find(CStringId("requirement_panel"));
        char name[32];
        for (int slot = 0; slot < 4; ++slot)
        {
            // Four slots with three parts each. The slot number is filled in at the %d, so the
            // first text node is named 999/999#58_0; all of them must exist before the dialog
            // opens.
            for (const char* part : {"999/999#58_%d", "checkbox_base_%d", "checkbox_success_%d"})
            {
                std::snprintf(name, sizeof(name), part, slot);
                DialogTree::Add(panel, name);
            }
        }
        FailedGameOverDialogView* failed =
            Open(new FailedGameOverDialogView(locator, SP<ManagedSceneObject>(tree), &parent, 7, boss, mode));
        EXPECT_EQ(boss, failed->IsBoss());
        failed->SetGrowthParameters(nullptr, progresses, 0);
        EXPECT_EQ(boss ? "" : "3/30", failed->GetRequirements().GetTexts()[0]);
        // Lets go of this dialog before the other mode's is created.
        entry = SP<Robotlegs::MediatedView<ModalView>>();
    }
}

// The last case takes the largest growth whose product still fits 32 unsigned bits: 4294967 times
// 1000 is 4294967000, ten digits, of which the text keeps the first seven.
TEST_F(GameOverDialogs, TheCollectionScoreIsTheGrowthTimesAThousandCutToItsBuffer)
{
    const struct
    {
        unsigned int growth;
        const char* score;
    } cases[] = {{57, "57000"}, {0, "0"}, {4294967u, "4294967"}};
    for (const auto& c : cases)
    {
        SuccessCollectionGameOverDialogView* dialog = Open(new SuccessCollectionGameOverDialogView(
            locator, SP<ManagedSceneObject>(new DialogTree()), &parent, c.growth, 7, 2));
        EXPECT_STREQ(c.score, dialog->GetScoreText()) << c.growth;
        entry = SP<Robotlegs::MediatedView<ModalView>>();
    }
}
