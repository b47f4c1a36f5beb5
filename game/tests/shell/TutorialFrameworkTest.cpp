#include "gametest/LessonStarts.h"
#include "gametest/TutorialTestRig.h"
#include "robotlegs/MediatedViewUtil.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shared/event/PaymentViewEvent.h"
#include "shared/event/ScreenTouchEvent.h"
#include "shared/view/ModalView.h"
#include "shell/model/AppointmentBooster.h"
#include "shell/model/BoosterDescription.h"
#include "shell/model/Clock.h"
#include "shell/model/Tutorial/DelayedOverlayTutorial.h"
#include "shell/model/Tutorial/Tutorial.h"
#include "wexmoorcommon/flash/ButtonPressedEvent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace LessonStarts;

namespace
{
typedef std::vector<int> Ids;

class TutorialFramework : public ::testing::Test
{
protected:
    TutorialFramework()
    {
        for (const CStringId& type : {TutorialEvent::SHOW_TUTORIAL_OVERLAY, TutorialEvent::HIDE_TUTORIAL_OVERLAY,
                                      TutorialEvent::TUTORIAL_ACTIVATED, TutorialEvent::TUTORIAL_DEACTIVATED})
        {
            rig.dispatcher.AddEventListener(type,
                                            [this, type](const Flash::Event& event)
                                            {
                                                const TutorialEvent& e = static_cast<const TutorialEvent&>(event);
                                                std::ostringstream line;
                                                line << Name(type) << " "
                                                     << (e.tutorial != nullptr ? e.tutorial->GetTutorialId() : 0);
                                                heard.push_back(line.str());
                                            });
        }
    }

    static const char* Name(const CStringId& type)
    {
        if (type == TutorialEvent::SHOW_TUTORIAL_OVERLAY)
            return "show";
        if (type == TutorialEvent::HIDE_TUTORIAL_OVERLAY)
            return "hide";
        if (type == TutorialEvent::TUTORIAL_ACTIVATED)
            return "activated";
        return "deactivated";
    }

    void GiveBooster(unsigned int id, int64_t amount)
    {
        SP<BoosterDescription> description(new BoosterDescription(id, "booster", id, 0, 0));
        rig.locator.Resolve<BoostersModel>()->GetBoosters().PushBack(
            SP<Booster>(new Booster(description, amount, true)));
    }

    // A dialog of the shell over the screens, as a shop or "No network" opens from the top bar.
    ModalView* OpenShellDialog()
    {
        ModalView* dialog = new ModalView(*rig.run, rig.assets.CreateSceneObject(CStringId("ShellDialog")),
                                          rig.view->GetSceneObject(), false, ModalView::LOCATION_CENTRE);
        rig.view->AddModalViewToFront(
            Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(*rig.run, rig.mediatorMap, dialog));
        return dialog;
    }

    // The root view's update of a frame, which frees the dialogs closed before it.
    void NextFrame()
    {
        CTimer timer;
        timer.Advance(1.0f / 60.0f);
        rig.view->Update(timer);
    }

    static bool IsShown(const TutorialOverlayView* overlay)
    {
        return overlay != nullptr && overlay->GetSceneObject() != nullptr &&
               overlay->GetSceneObject()->GetVisibility() != CSceneObject::VISIBILITY_NEVER;
    }

    // The lesson's own overlay stands. Asked of the lesson each time, never of a view kept from
    // before: the root view frees the overlay of a lesson that ended at its next frame.
    bool LessonShown(int id) { return IsShown(rig.Get(id).GetCurrentOverlayView()); }

    TutorialTestRig rig;
    std::vector<std::string> heard;
};
} // namespace

TEST_F(TutorialFramework, CatalogueIsMadeInOrderWithGroupIdsTimesAHundred)
{
    const CVector<SP<ITutorial>>& all = rig.Model().GetTutorials();
    ASSERT_EQ(all.GetSize(), 40);
    EXPECT_EQ(all[0]->GetTutorialId(), 100);
    EXPECT_STREQ(all[0]->GetTutorialOverlayClassName().Get(), "TutorialOverlayMatching1Symbol");
    EXPECT_EQ(all[39]->GetTutorialId(), 3900);
    EXPECT_STREQ(all[39]->GetTutorialOverlayClassName().Get(), "TutorialOverlaySeedWithSlimeSymbol");
    for (int i = 0; i < all.GetSize(); ++i)
    {
        SCOPED_TRACE(all[i]->GetTutorialId());
        const int step = all[i]->GetTutorialId() - all[i]->GetTutorialGroupId() * 100;
        EXPECT_TRUE(step >= 0 && step <= 20 && step % 10 == 0);
        if (i > 0)
        {
            EXPECT_LT(all[i - 1]->GetTutorialId(), all[i]->GetTutorialId());
        }
    }
}

// Turn 2 starts the second step while the first still runs; the group is stored only when the
// third step has ended.
TEST_F(TutorialFramework, LevelOneRunsItsThreeStepsAndStoresTheGroupAtTheEnd)
{
    rig.Hook(TutorialHooks::SWITCHER_STARTED, {{"levelId", 1}});
    EXPECT_EQ(rig.ActiveIds(), Ids({100}));
    rig.Hook(TutorialHooks::NEW_TURN, {{"levelId", 1}, {"turn", 2}});
    EXPECT_EQ(rig.ActiveIds(), Ids({100, 110}));
    rig.Hook(TutorialHooks::SWAPPED, {{"levelId", 1}});
    EXPECT_TRUE(rig.ActiveIds().empty());
    EXPECT_TRUE(rig.derar.completedGroups.empty());
    rig.Hook(TutorialHooks::NEW_TURN, {{"levelId", 1}, {"turn", 3}});
    EXPECT_EQ(rig.ActiveIds(), Ids({120}));
    rig.Hook(TutorialHooks::SWAPPED, {{"levelId", 1}});
    EXPECT_EQ(rig.derar.completedGroups, Ids({1}));

    // Stored: replaying starts none of it.
    heard.clear();
    rig.Hook(TutorialHooks::SWITCHER_STARTED, {{"levelId", 1}});
    EXPECT_TRUE(rig.ActiveIds().empty());
    EXPECT_TRUE(heard.empty());
}

// The final-move lesson comes at level 1's third turn, its last move, and at no other.
TEST_F(TutorialFramework, TheFinalMoveLessonComesAtTheThirdTurn)
{
    const struct
    {
        int turn;
        bool shown;
    } cases[] = {{1, false}, {2, false}, {3, true}, {4, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("turn " + std::to_string(c.turn));
        rig.Restart();
        rig.Hook(TutorialHooks::NEW_TURN, {{"levelId", 1}, {"turn", c.turn}});
        const std::vector<int> active = rig.ActiveIds();
        EXPECT_EQ(std::find(active.begin(), active.end(), 120) != active.end(), c.shown);
    }
}

// Each lesson on the first level of the map that has what it names: the boss on level 4, the
// collection on level 14, the flowers on level 7, the chameleon on level 10; none on levels
// without them.
TEST_F(TutorialFramework, LessonsStartOnTheLevelsThatHoldWhatTheyName)
{
    struct SCase
    {
        const char* name;
        CStringId hook;
        int levelId;
        int expected;
    };
    const SCase cases[] = {
        {"boss intro on level 4", TutorialHooks::BOSS_INTRO_COMPLETE, 4, 1100},
        {"boss intro on level 10", TutorialHooks::BOSS_INTRO_COMPLETE, 10, 0},
        {"boss level 4 starts", TutorialHooks::SWITCHER_STARTED, 4, 1200},
        {"level 3 starts", TutorialHooks::SWITCHER_STARTED, 3, 0},
        {"collection level 14 starts", TutorialHooks::SWITCHER_STARTED, 14, 300},
        {"level 2 starts", TutorialHooks::SWITCHER_STARTED, 2, 0},
        {"level 7 with flowers starts", TutorialHooks::SWITCHER_STARTED, 7, 1300},
        {"level 13 starts", TutorialHooks::SWITCHER_STARTED, 13, 0},
        {"level 10 with chameleons starts", TutorialHooks::SWITCHER_STARTED, 10, 3700},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        rig.levels.Reset(200, c.levelId);
        rig.Restart();
        rig.Hook(c.hook, {{"levelId", c.levelId}});
        EXPECT_EQ(rig.ActiveIds(), c.expected == 0 ? Ids() : Ids({c.expected}));
    }
}

// The chameleon's lesson comes on the first use of the chameleon booster on any level before 33,
// framing the whole board where the booster's chameleons may stand, and at the start of level 10,
// framing the chameleons its board places.
TEST_F(TutorialFramework, ChameleonLessonComesAfterTheBoosterAndAtLevelTensStart)
{
    struct SCase
    {
        const char* name;
        int open;
        CStringId hook;
        std::vector<std::pair<std::string, int>> values;
        bool shown;
        const char* overlay;
    };
    const SCase cases[] = {
        {"booster 8 on level 3",
         3,
         TutorialHooks::BOOSTER_USED,
         {{"levelId", 3}, {"boosterId", 8}},
         true,
         "TutorialOverlayChameleonBoosterSymbol"},
        {"booster 8 on level 32",
         32,
         TutorialHooks::BOOSTER_USED,
         {{"levelId", 32}, {"boosterId", 8}},
         true,
         "TutorialOverlayChameleonBoosterSymbol"},
        {"booster 8 with level 33 open",
         33,
         TutorialHooks::BOOSTER_USED,
         {{"levelId", 33}, {"boosterId", 8}},
         false,
         ""},
        {"booster 5 on level 3", 3, TutorialHooks::BOOSTER_USED, {{"levelId", 3}, {"boosterId", 5}}, false, ""},
        {"level 10 starts",
         10,
         TutorialHooks::SWITCHER_STARTED,
         {{"levelId", 10}},
         true,
         "TutorialOverlayChameleonLevelSymbol"},
        {"level 10 starts again with level 11 open", 11, TutorialHooks::SWITCHER_STARTED, {{"levelId", 10}}, false, ""},
        {"level 9 starts", 9, TutorialHooks::SWITCHER_STARTED, {{"levelId", 9}}, false, ""},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        rig.derar.completedGroups.clear();
        rig.levels.Reset(200, c.open);
        rig.Restart();
        rig.assets.lastCreated = CStringId();
        rig.Hook(c.hook, c.values);
        const std::vector<int> active = rig.ActiveIds();
        const bool shown = std::find(active.begin(), active.end(), 3700) != active.end();
        EXPECT_EQ(shown, c.shown);
        if (c.shown)
        {
            EXPECT_TRUE(rig.assets.lastCreated == CStringId(c.overlay));
            rig.Hook(TutorialHooks::OVERLAY_BUTTON_CLICKED);
        }
    }
    // Shown once: the booster's next use, and level 10's start after it, show nothing.
    rig.derar.completedGroups.clear();
    rig.levels.Reset(200, 10);
    rig.Restart();
    rig.Hook(TutorialHooks::BOOSTER_USED, {{"levelId", 5}, {"boosterId", 8}});
    rig.Hook(TutorialHooks::OVERLAY_BUTTON_CLICKED);
    EXPECT_EQ(rig.derar.completedGroups, Ids({37}));
    rig.Hook(TutorialHooks::BOOSTER_USED, {{"levelId", 6}, {"boosterId", 8}});
    rig.Hook(TutorialHooks::SWITCHER_STARTED, {{"levelId", 10}});
    EXPECT_TRUE(rig.ActiveIds().empty());
}

// A group is stored when all its steps have ended in one run, so the steps of each group stand on
// one level: the level a step applies on while the level after it is locked, or, for a step that
// follows another, the levels before the one its rule waits for. A group split over two levels
// would come back at every attempt of each level.
TEST_F(TutorialFramework, EachGroupsStepsStandOnOneLevel)
{
    const int levels = 199;
    const CVector<SP<ITutorial>>& all = rig.Model().GetTutorials();
    // Each tutorial's levels, by its id.
    std::map<int, std::vector<int>> on;
    for (int level = 1; level <= levels; ++level)
    {
        rig.levels.Reset(200, level);
        TutorialParameters parameters;
        parameters.SetParameter("levelId", static_cast<unsigned int>(level));
        for (int i = 0; i < all.GetSize(); ++i)
        {
            if (static_cast<const Tutorial&>(*all[i]).TutorialApplies(parameters))
                on[all[i]->GetTutorialId()].push_back(level);
        }
    }
    std::map<int, std::vector<std::pair<int, std::vector<int>>>> groups;
    for (int i = 0; i < all.GetSize(); ++i)
        groups[all[i]->GetTutorialGroupId()].emplace_back(all[i]->GetTutorialId(), on[all[i]->GetTutorialId()]);
    for (const auto& [group, steps] : groups)
    {
        SCOPED_TRACE("group " + std::to_string(group));
        // The levels every step of the group applies on; a step that no level rule holds (it
        // waits for the player's purse) takes no part.
        std::vector<int> shared;
        bool first = true;
        for (const auto& step : steps)
        {
            if (step.second.empty())
                continue;
            std::vector<int> both;
            std::set_intersection(shared.begin(), shared.end(), step.second.begin(), step.second.end(),
                                  std::back_inserter(both));
            shared = first ? step.second : both;
            first = false;
        }
        for (const auto& step : steps)
        {
            SCOPED_TRACE("tutorial " + std::to_string(step.first));
            if (step.second.size() == 1)
            {
                EXPECT_EQ(shared, step.second) << "a step of its group applies on another level";
            }
        }
        EXPECT_TRUE(first || !shared.empty()) << "no level holds all its steps";
    }
}

// A lesson seen on an attempt of a level that was then lost does not come at the next attempt, in
// the same run or after a restart: a player meets the collection lesson once on level 14, the
// targets-and-moves lesson once on level 2, and each two-step lesson once on its level.
TEST_F(TutorialFramework, ALessonSeenOnALostLevelDoesNotComeAgain)
{
    typedef std::vector<std::pair<CStringId, std::vector<std::pair<std::string, int>>>> Hooks;
    struct SCase
    {
        const char* name;
        int level;
        // The hooks of an attempt up to its first swap after the lessons, then its lessons.
        Hooks attempt;
        Ids lessons;
    };
    const SCase cases[] = {
        {"collection on level 14",
         14,
         {{TutorialHooks::SWITCHER_STARTED, {{"levelId", 14}}},
          {TutorialHooks::NEW_TURN, {{"levelId", 14}, {"turn", 1}}},
          {TutorialHooks::SWAPPED, {{"levelId", 14}}},
          {TutorialHooks::NEW_TURN, {{"levelId", 14}, {"turn", 2}}},
          {TutorialHooks::SWAPPED, {{"levelId", 14}}}},
         {300}},
        {"targets and moves on level 2",
         2,
         {{TutorialHooks::SWITCHER_STARTED, {{"levelId", 2}}},
          {TutorialHooks::NEW_TURN, {{"levelId", 2}, {"turn", 1}}},
          {TutorialHooks::SWAPPED, {{"levelId", 2}}},
          {TutorialHooks::NEW_TURN, {{"levelId", 2}, {"turn", 2}}},
          {TutorialHooks::SWAPPED, {{"levelId", 2}}}},
         {200}},
        {"plus-one crops on level 6",
         6,
         {{TutorialHooks::SWITCHER_STARTED, {{"levelId", 6}}},
          {TutorialHooks::NEW_TURN, {{"levelId", 6}, {"turn", 1}}},
          {TutorialHooks::OVERLAY_BUTTON_CLICKED, {}},
          {TutorialHooks::SWAPPED, {{"levelId", 6}}},
          {TutorialHooks::NEW_TURN, {{"levelId", 6}, {"turn", 2}}},
          {TutorialHooks::SWAPPED, {{"levelId", 6}}}},
         {500, 510}},
        {"eggs on level 9",
         9,
         {{TutorialHooks::SWITCHER_STARTED, {{"levelId", 9}}},
          {TutorialHooks::NEW_TURN, {{"levelId", 9}, {"turn", 1}}},
          {TutorialHooks::OVERLAY_BUTTON_CLICKED, {}},
          {TutorialHooks::SWAPPED, {{"levelId", 9}}},
          {TutorialHooks::NEW_TURN, {{"levelId", 9}, {"turn", 2}}},
          {TutorialHooks::SWAPPED, {{"levelId", 9}}}},
         {1700, 1710}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        rig.derar.completedGroups.clear();
        rig.levels.Reset(200, c.level);
        rig.Restart();
        std::vector<std::string> lessonsShown;
        const auto play = [&]()
        {
            for (const auto& [hook, values] : c.attempt)
            {
                heard.clear();
                rig.Hook(hook, values);
                for (int id : c.lessons)
                {
                    if (std::find(heard.begin(), heard.end(), "show " + std::to_string(id)) != heard.end())
                        lessonsShown.push_back(std::to_string(id));
                }
            }
            // Out of moves: the level is lost and tried again.
            rig.Hook(TutorialHooks::FAIL_GAME_OVER_DIALOG_SHOWN);
            rig.Hook(TutorialHooks::GAME_OVER_DIALOG_RETRY, {{"levelId", c.level}});
        };
        play();
        std::vector<std::string> once;
        for (int id : c.lessons)
            once.push_back(std::to_string(id));
        EXPECT_EQ(lessonsShown, once) << "the first attempt shows each step once";
        play();
        rig.Restart();
        play();
        EXPECT_EQ(lessonsShown, once) << "a later attempt shows them again";
    }
}

TEST_F(TutorialFramework, LevelRulesNeedTheLevelIdAndTheNextLevelLocked)
{
    struct SCase
    {
        const char* name;
        bool withLevelId;
        int open;
        size_t active;
    };
    const SCase cases[] = {
        {"a hook without levelId", false, 1, 0},
        {"level 2 still locked", true, 1, 1},
        {"level 2 already open", true, 2, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        rig.levels.Reset(200, c.open);
        rig.Restart();
        if (c.withLevelId)
            rig.Hook(TutorialHooks::SWITCHER_STARTED, {{"levelId", 1}});
        else
            rig.Hook(TutorialHooks::SWITCHER_STARTED);
        EXPECT_EQ(rig.ActiveIds().size(), c.active);
    }
}

// The run list is not saved: a lesson left half-way starts over after a restart, and a step
// finished earlier in the same run starts again while its group is not stored.
TEST_F(TutorialFramework, AGroupIsStoredOnlyWhenAllItsStepsFinishedInOneRun)
{
    rig.Hook(TutorialHooks::SWITCHER_STARTED, {{"levelId", 1}});
    rig.Hook(TutorialHooks::SWAPPED, {{"levelId", 1}});
    rig.Hook(TutorialHooks::NEW_TURN, {{"levelId", 1}, {"turn", 2}});
    rig.Hook(TutorialHooks::SWAPPED, {{"levelId", 1}});
    EXPECT_EQ(rig.Progression().GetCompletedThisRun().GetSize(), 2);

    rig.Hook(TutorialHooks::SWITCHER_STARTED, {{"levelId", 1}});
    EXPECT_EQ(rig.ActiveIds(), Ids({100})) << "the first step again in the same run";
    rig.Hook(TutorialHooks::SWAPPED, {{"levelId", 1}});

    rig.Restart();
    rig.Hook(TutorialHooks::SWITCHER_STARTED, {{"levelId", 1}});
    rig.Hook(TutorialHooks::SWAPPED, {{"levelId", 1}});
    rig.Hook(TutorialHooks::NEW_TURN, {{"levelId", 1}, {"turn", 3}});
    rig.Hook(TutorialHooks::SWAPPED, {{"levelId", 1}});
    EXPECT_TRUE(rig.derar.completedGroups.empty()) << "step 2 finished only in the run before";
    rig.Hook(TutorialHooks::NEW_TURN, {{"levelId", 1}, {"turn", 2}});
    rig.Hook(TutorialHooks::SWAPPED, {{"levelId", 1}});
    EXPECT_EQ(rig.derar.completedGroups, Ids({1}));
}

TEST_F(TutorialFramework, FailedLevelEndsTheRunningTutorialUnfinishedAndStartsItsOwn)
{
    rig.Hook(TutorialHooks::SWITCHER_STARTED, {{"levelId", 1}});
    heard.clear();
    rig.Hook(TutorialHooks::FAIL_GAME_OVER_DIALOG_SHOWN);
    EXPECT_EQ(rig.ActiveIds(), Ids({2000}));
    EXPECT_EQ(rig.Progression().GetCompletedThisRun().GetSize(), 0);
    const std::vector<std::string> expected = {"hide 100", "deactivated 100", "show 2000", "activated 2000"};
    EXPECT_EQ(heard, expected);

    // Its dialog closed for the map: its step, taken before the map's screen comes.
    rig.Hook(TutorialHooks::GAME_OVER_DIALOG_CLOSED, {{"levelId", 1}});
    rig.Hook(TutorialHooks::MAP_STARTED);
    EXPECT_TRUE(rig.ActiveIds().empty());
    EXPECT_EQ(rig.derar.completedGroups, Ids({20}));
}

// Each step starts on the end of the one before, inside the same dispatch.
TEST_F(TutorialFramework, ShovelLessonChainsItsStepsOnlyWhenTheBoosterIsOwned)
{
    rig.levels.Reset(200, 5);
    rig.Restart();
    rig.Hook(TutorialHooks::SWITCHER_STARTED, {{"levelId", 5}});
    EXPECT_TRUE(rig.ActiveIds().empty()) << "no shovel, no lesson";

    GiveBooster(5, 1);
    rig.Hook(TutorialHooks::SWITCHER_STARTED, {{"levelId", 5}});
    EXPECT_EQ(rig.ActiveIds(), Ids({700}));
    rig.Hook(TutorialHooks::BOOSTER_SELECTED, {{"boosterId", 5}});
    EXPECT_EQ(rig.ActiveIds(), Ids({710}));
    rig.Hook(TutorialHooks::BOARD_TILE_SELECTED);
    EXPECT_EQ(rig.ActiveIds(), Ids({720}));
    rig.Hook(TutorialHooks::BOOSTER_USED, {{"boosterId", 5}});
    EXPECT_TRUE(rig.ActiveIds().empty());
    EXPECT_EQ(rig.derar.completedGroups, Ids({7}));
}

// The back key on the booster's confirm panel is its cancel: the crop step standing on the panel
// steps aside at once, and comes back when the shovel is tapped again before the panel has gone
// (the panel opens anew in its place); a panel that went ends it, back to the shovel's step.
TEST_F(TutorialFramework, ALessonSetAsideOnItsPanelComesBackWhenThePanelOpensAnew)
{
    rig.levels.Reset(200, 5);
    GiveBooster(5, 1);
    rig.Restart();
    rig.Hook(TutorialHooks::SWITCHER_STARTED, {{"levelId", 5}});
    rig.Hook(TutorialHooks::BOOSTER_SELECTED, {{"boosterId", 5}});
    rig.Open(ELessonPanel::BOOSTER_CONFIRM);
    ASSERT_EQ(rig.ActiveIds(), Ids({710}));
    ASSERT_TRUE(IsShown(rig.Get(710).GetCurrentOverlayView()));

    rig.Hook(TutorialHooks::HIDE_TUTORIAL);
    EXPECT_FALSE(IsShown(rig.Get(710).GetCurrentOverlayView()));
    rig.Reopen(ELessonPanel::BOOSTER_CONFIRM);
    EXPECT_TRUE(IsShown(rig.Get(710).GetCurrentOverlayView())) << "not back on its panel opened anew";
    EXPECT_EQ(rig.ActiveIds(), Ids({710}));

    rig.Hook(TutorialHooks::HIDE_TUTORIAL);
    rig.Close(ELessonPanel::BOOSTER_CONFIRM);
    EXPECT_EQ(rig.ActiveIds(), Ids({700})) << "not back to the shovel's step with its panel gone";
    EXPECT_TRUE(rig.derar.completedGroups.empty());
}

// The booster's confirm panel starting to leave (Cancel, the back key) takes the lesson standing on
// it away at once, and the panel opened anew before it has gone brings it back; a lesson behind
// the panel, or the first step the group goes back to, shows only once the panel has gone.
TEST_F(TutorialFramework, ALessonOnALeavingPanelGoesAtOnceAndOneBehindItComesOnlyOnceItHasGone)
{
    struct SCase
    {
        const char* name;
        int level;
        unsigned int booster;
        // The lesson standing as the panel opens, on it or behind it.
        int standing;
        bool onThePanel;
        // The lesson that shows once the panel has gone.
        int after;
    };
    const SCase cases[] = {
        {"the shovel's crop on its panel", 5, 5, 710, true, 700},
        {"the tractor's behind the shovel's panel", 8, 4, 1000, false, 1000},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        rig.levels.Reset(200, c.level);
        GiveBooster(c.booster, 1);
        GiveBooster(5, 1);
        rig.Restart();
        rig.Hook(TutorialHooks::SWITCHER_STARTED, {{"levelId", c.level}});
        rig.Hook(TutorialHooks::BOOSTER_SELECTED, {{"levelId", c.level}, {"boosterId", 5}});
        rig.Open(ELessonPanel::BOOSTER_CONFIRM);
        ASSERT_TRUE(rig.Get(c.standing).IsActive());
        EXPECT_EQ(c.onThePanel, IsShown(rig.view->GetTutorialOverlay()));

        rig.Leave(ELessonPanel::BOOSTER_CONFIRM);
        EXPECT_FALSE(IsShown(rig.view->GetTutorialOverlay())) << "a lesson shows over the panel on its way out";
        EXPECT_TRUE(rig.Get(c.standing).IsActive());
        rig.Reopen(ELessonPanel::BOOSTER_CONFIRM);
        EXPECT_EQ(c.onThePanel, IsShown(rig.view->GetTutorialOverlay())) << "not back on its panel opened anew";

        rig.Leave(ELessonPanel::BOOSTER_CONFIRM);
        EXPECT_FALSE(IsShown(rig.view->GetTutorialOverlay())) << "a lesson shows over the panel on its way out";
        rig.Close(ELessonPanel::BOOSTER_CONFIRM);
        EXPECT_TRUE(rig.Get(c.after).IsActive());
        EXPECT_TRUE(IsShown(rig.Get(c.after).GetCurrentOverlayView())) << "not back with the panel gone";
        EXPECT_TRUE(rig.derar.completedGroups.empty());
    }
}

// "tutorialClass" is looked up in the model; text that once was an address leads nowhere.
TEST_F(TutorialFramework, AChainedStepStartsOnlyAfterATutorialTheModelKnows)
{
    rig.levels.Reset(200, 5);
    rig.Restart();
    struct SCase
    {
        const char* name;
        std::string value;
        size_t active;
    };
    std::ostringstream address;
    address << static_cast<const ITutorial*>(&rig.Get(700));
    const SCase cases[] = {
        {"no parameter", "", 0},
        {"an unknown id", "12345", 0},
        {"an address as text", address.str(), 0},
        {"another tutorial's id", "100", 0},
        {"the shovel's first step", "700", 1},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TutorialParameters parameters;
        if (!c.value.empty())
            parameters.SetParameter("tutorialClass", c.value);
        rig.dispatcher.DispatchEvent(TutorialHookEvent(TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED,
                                                       TutorialHooks::TUTORIAL_DEACTIVATED, parameters));
        EXPECT_EQ(rig.ActiveIds().size(), c.active);
    }
}

TEST_F(TutorialFramework, SpecialRulesGoldBarsAndHeroMode)
{
    struct SCase
    {
        const char* name;
        int lives;
        int gold;
        int open;
        CStringId hook;
        std::vector<std::pair<std::string, int>> values;
        int expected;
    };
    const SCase cases[] = {
        {"no lives and 12 gold bars", 0, 12, 40, TutorialHooks::MAP_STARTED, {}, 3200},
        {"no lives and 11 gold bars", 0, 11, 40, TutorialHooks::MAP_STARTED, {}, 0},
        {"a life and 50 gold bars", 1, 50, 40, TutorialHooks::MAP_STARTED, {}, 0},
        {"hero mode on level 3", 5, 0, 40, TutorialHooks::HERO_MODE_STARTED, {{"levelId", 3}}, 0},
        {"hero mode on level 4", 5, 0, 40, TutorialHooks::HERO_MODE_STARTED, {{"levelId", 4}}, 600},
        {"hero mode without level", 5, 0, 40, TutorialHooks::HERO_MODE_STARTED, {}, 0},
        {"gold bars between levels 3 and 4", 5, 0, 3, TutorialHooks::MAP_LEVEL_PROGRESSION, {{"fromLevelId", 2}}, 400},
        {"gold bars at a start of the map with level 3 the last open", 5, 0, 3, TutorialHooks::MAP_STARTED, {}, 400},
        {"gold bars left to the progression the start announces",
         5,
         0,
         3,
         TutorialHooks::MAP_STARTED,
         {{"fromLevelId", 2}, {"toLevelId", 3}},
         0},
        {"gold bars at a start of the map with level 4 open", 5, 0, 4, TutorialHooks::MAP_STARTED, {}, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        rig.derar.lives = c.lives;
        rig.derar.hardCurrency = c.gold;
        rig.levels.Reset(200, c.open);
        rig.Restart();
        rig.Hook(c.hook, c.values);
        EXPECT_EQ(rig.ActiveIds(), c.expected == 0 ? Ids() : Ids({c.expected}));
    }
}

TEST_F(TutorialFramework, BoosterRechargeStartsOnAnEmptyRefillingBooster)
{
    SP<BoosterDescription> description(new BoosterDescription(6, "refilling", 6, 0, 0));
    Clock clock;
    rig.Hook(TutorialHooks::NEW_TURN, {{"turn", 4}});
    EXPECT_TRUE(rig.ActiveIds().empty());
    rig.locator.Resolve<BoostersModel>()->GetBoosters().PushBack(
        SP<Booster>(new AppointmentBooster(description, 0, clock, 0, 3600, 0, false)));
    rig.Hook(TutorialHooks::NEW_TURN, {{"turn", 5}});
    EXPECT_EQ(rig.ActiveIds(), Ids({2100}));
}

// The overlay comes 1.8 seconds after the start, which is announced at once without a tutorial.
TEST_F(TutorialFramework, RabbitOverlayAppearsAfterOnePointEightSeconds)
{
    rig.levels.Reset(200, 16);
    rig.Restart();
    rig.Hook(TutorialHooks::STEAL_CREATED, {{"levelId", 16}});
    EXPECT_EQ(heard, std::vector<std::string>({"activated 0"}));
    rig.AdvanceTimers(1.7f);
    EXPECT_EQ(rig.view->GetTutorialOverlay(), nullptr);
    rig.AdvanceTimers(0.15f);
    ASSERT_NE(rig.view->GetTutorialOverlay(), nullptr);
    EXPECT_EQ(heard.back(), "show 3300");
    EXPECT_FALSE(rig.IsScreenInputOn()) << "an overlay with a button takes the screens' touches";
    rig.Hook(TutorialHooks::OVERLAY_BUTTON_CLICKED);
    EXPECT_TRUE(rig.IsScreenInputOn());
    EXPECT_EQ(rig.view->GetTutorialOverlay(), nullptr);
}

// Ended before its overlay came: no overlay after the end and the screens keep their input.
TEST_F(TutorialFramework, RabbitEndedEarlyNeverShowsItsOverlay)
{
    rig.levels.Reset(200, 16);
    rig.Restart();
    rig.Hook(TutorialHooks::STEAL_CREATED, {{"levelId", 16}});
    rig.Hook(TutorialHooks::FAIL_GAME_OVER_DIALOG_SHOWN);
    rig.Hook(TutorialHooks::MAP_STARTED);
    heard.clear();
    rig.AdvanceTimers(5.0f);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(rig.view->GetTutorialOverlay(), nullptr);
    EXPECT_TRUE(rig.IsScreenInputOn());
    EXPECT_FALSE(static_cast<DelayedOverlayTutorial&>(rig.Get(3300)).IsOverlayPending());
}

// The lessons about a booster that is not asked for end at a touch of the screen while their overlay
// shows (the plate, the veil, the board: a swap begins with one), and count as seen; hidden for
// the quit swipe their overlay takes no touch. Lessons that wait for the booster itself stay.
TEST_F(TutorialFramework, BoosterLessonsEndAtATouchWhileTheirOverlayShows)
{
    struct SCase
    {
        const char* name;
        int level;
        unsigned int booster;
        int lesson;
        // The group kept as done after the touch; 0 when the touch leaves the lesson up.
        int group;
    };
    const SCase cases[] = {
        {"the tractor on level 8", 8, 4, 1000, 10},
        {"the hunter on level 23", 23, 3, 1600, 16},
        {"the shovel on level 5 waits for the shovel", 5, 5, 700, 0},
        {"the plus-one giver on level 13 waits for it", 13, 2, 1400, 0},
    };
    // As in the game, none of them has a button.
    for (const char* overlay : {"TutorialOverlayBoosterTractorSymbol", "TutorialOverlayBoosterColourWipeSymbol",
                                "TutorialOverlayBoosterShovelSymbol", "TutorialOverlayBoosterPlusOneGiverSymbol"})
        rig.assets.noButton.push_back(CStringId(overlay));
    const auto touch = [this]()
    {
        const Math::CVector2f at(100.0f, 100.0f);
        rig.dispatcher.DispatchEvent(ScreenTouchEvent(ScreenTouchEvent::TOUCH, 0, 0, at, at, at));
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        rig.derar.completedGroups.clear();
        rig.levels.Reset(200, c.level);
        GiveBooster(c.booster, 1);
        rig.Restart();
        rig.Hook(TutorialHooks::SWITCHER_STARTED, {{"levelId", c.level}});
        ASSERT_EQ(rig.ActiveIds(), Ids({c.lesson}));
        // The back key, and the quit swipe it opens.
        rig.Hook(TutorialHooks::HIDE_TUTORIAL);
        rig.Open(ELessonPanel::QUIT_SWIPE);
        touch();
        EXPECT_EQ(rig.ActiveIds(), Ids({c.lesson})) << "a touch while the quit swipe hides the lesson";
        rig.Close(ELessonPanel::QUIT_SWIPE);
        touch();
        if (c.group == 0)
        {
            EXPECT_EQ(rig.ActiveIds(), Ids({c.lesson}));
            EXPECT_NE(rig.view->GetTutorialOverlay(), nullptr);
            EXPECT_TRUE(rig.derar.completedGroups.empty());
            continue;
        }
        EXPECT_TRUE(rig.ActiveIds().empty());
        EXPECT_EQ(rig.view->GetTutorialOverlay(), nullptr) << "the veil stayed";
        EXPECT_TRUE(rig.IsScreenInputOn());
        EXPECT_EQ(rig.derar.completedGroups, Ids({c.group}));
        // The next attempt of the level, in this run or the next, shows it no more.
        rig.Hook(TutorialHooks::SWITCHER_STARTED, {{"levelId", c.level}});
        rig.Restart();
        rig.Hook(TutorialHooks::SWITCHER_STARTED, {{"levelId", c.level}});
        EXPECT_TRUE(rig.ActiveIds().empty());
    }
}

TEST_F(TutorialFramework, ShowAndHideTutorialSwitchOnlyTheRunningOverlay)
{
    rig.Hook(TutorialHooks::HIDE_TUTORIAL);
    EXPECT_TRUE(rig.IsScreenInputOn()) << "nothing runs";
    rig.Hook(TutorialHooks::SWITCHER_STARTED, {{"levelId", 1}});
    TutorialOverlayView* view = rig.view->GetTutorialOverlay();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(rig.IsScreenInputOn());
    // The back key sets it aside; the quit swipe the key opens brings it back with its close.
    rig.Hook(TutorialHooks::HIDE_TUTORIAL);
    EXPECT_EQ(view->GetSceneObject()->GetVisibility(), CSceneObject::VISIBILITY_NEVER);
    EXPECT_TRUE(rig.IsScreenInputOn());
    rig.Open(ELessonPanel::QUIT_SWIPE);
    EXPECT_EQ(view->GetSceneObject()->GetVisibility(), CSceneObject::VISIBILITY_NEVER);
    rig.Close(ELessonPanel::QUIT_SWIPE);
    EXPECT_EQ(view->GetSceneObject()->GetVisibility(), CSceneObject::VISIBILITY_ALWAYS);
    EXPECT_FALSE(rig.IsScreenInputOn());
}

// One overlay at a time: a tutorial whose overlay was replaced forgets it.
TEST_F(TutorialFramework, ANewOverlayReplacesTheOneShown)
{
    rig.Hook(TutorialHooks::SWITCHER_STARTED, {{"levelId", 1}});
    TutorialOverlayView* first = rig.Get(100).GetCurrentOverlayView();
    ASSERT_NE(first, nullptr);
    rig.Hook(TutorialHooks::NEW_TURN, {{"levelId", 1}, {"turn", 2}});
    EXPECT_EQ(rig.Get(100).GetCurrentOverlayView(), nullptr);
    EXPECT_EQ(rig.view->GetTutorialOverlay(), rig.Get(110).GetCurrentOverlayView());
    rig.Hook(TutorialHooks::HIDE_TUTORIAL);
    EXPECT_EQ(rig.view->GetTutorialOverlay()->GetSceneObject()->GetVisibility(), CSceneObject::VISIBILITY_NEVER);
}

TEST_F(TutorialFramework, ShellEventsBecomeHooksWithTheirParameters)
{
    std::vector<std::string> hooks;
    rig.dispatcher.AddEventListener(TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED,
                                    [&](const Flash::Event& event)
                                    {
                                        const TutorialHookEvent& e = static_cast<const TutorialHookEvent&>(event);
                                        std::string line = e.hook == TutorialHooks::TRY_BUY_PRODUCT_PACKAGE ? "buy"
                                                           : e.hook == TutorialHooks::SHOW_BUY_BOOSTER      ? "shop"
                                                                                                            : "ended";
                                        for (const auto& p : e.parameters.GetParameters())
                                            line += " " + p.first + "=" + p.second;
                                        hooks.push_back(line);
                                    });
    rig.dispatcher.DispatchEvent(BuyProductPackageEvent(BuyProductPackageEvent::TRY_BUY, 5021, SP<ProductPlacement>()));
    rig.dispatcher.DispatchEvent(
        PaymentViewEvent(PaymentViewEvent::SHOW_BUY_BOOSTER_VIEW, 5022, SP<ProductPlacement>(), 0));
    rig.dispatcher.DispatchEvent(TutorialEvent(TutorialEvent::TUTORIAL_DEACTIVATED, nullptr, &rig.Get(1300)));
    const std::vector<std::string> expected = {"buy productPackageId=5021", "shop boosterId=5022",
                                               "ended tutorialClass=1300"};
    EXPECT_EQ(hooks, expected);
}

TEST(TutorialParameters, ASecondValueForANameKeepsTheFirst)
{
    TutorialParameters parameters;
    parameters.SetParameter("levelId", 3);
    parameters.SetParameter("levelId", 4);
    int value = 0;
    EXPECT_TRUE(parameters.GetParameter("levelId", value));
    EXPECT_EQ(value, 3);
    int untouched = 7;
    EXPECT_FALSE(parameters.GetParameter("turn", untouched));
    EXPECT_EQ(untouched, 7);
}

// Names are kept sorted as they arrive, also past the few held inline; copies and moves carry
// the same list, and a moved-from list is empty.
TEST(TutorialParameters, ListsNamesInOrderWithTheirFirstValuesThroughCopiesAndMoves)
{
    TutorialParameters parameters;
    parameters.SetParameter("turn", 2);
    parameters.SetParameter("levelId", 7);
    parameters.SetParameter("productPackageId", 5021);
    parameters.SetParameter("turn", 9);
    parameters.SetParameter("boosterId", 3);
    parameters.SetParameter("move", 14);
    parameters.SetParameter("levelId", 8);
    parameters.SetParameter("fromLevelId", std::string("a long text past a short string's own buffer"));
    const std::vector<std::string> expected = {"boosterId=3",
                                               "fromLevelId=a long text past a short string's own buffer",
                                               "levelId=7",
                                               "move=14",
                                               "productPackageId=5021",
                                               "turn=2"};
    const auto lines = [](const TutorialParameters& list)
    {
        std::vector<std::string> result;
        for (const auto& p : list.GetParameters())
            result.push_back(p.first + "=" + p.second);
        return result;
    };
    EXPECT_EQ(lines(parameters), expected);
    EXPECT_EQ(parameters.GetSize(), 6);
    EXPECT_TRUE(parameters.HasParameter("move"));
    EXPECT_FALSE(parameters.HasParameter("mov"));

    TutorialParameters copy(parameters);
    EXPECT_EQ(lines(copy), expected);
    TutorialParameters moved(std::move(copy));
    EXPECT_EQ(lines(moved), expected);
    EXPECT_TRUE(copy.IsEmpty());
    TutorialParameters assigned;
    assigned.SetParameter("stale", 1);
    assigned = std::move(moved);
    EXPECT_EQ(lines(assigned), expected);
    int move = 0;
    EXPECT_TRUE(assigned.GetParameter("move", move));
    EXPECT_EQ(move, 14);
}

// The failed level's lesson (no button: it ends with the dialog) takes the place of the rabbit's,
// which waited for its button and ends on the same hook: the failed-level overlay stays shown, the
// screens get their input back at once, so that the failed level's dialog answers, and keep it
// when the lesson ends.
TEST_F(TutorialFramework, ScreensGetTheirInputBackWhenAnotherEndTookTheOverlay)
{
    rig.assets.noButton.push_back(CStringId("TutorialOverlayLevelFailedSymbol"));
    rig.levels.Reset(200, 16);
    rig.Restart();
    rig.Hook(TutorialHooks::STEAL_CREATED, {{"levelId", 16}});
    rig.Hook(TutorialHooks::FAIL_GAME_OVER_DIALOG_SHOWN);
    EXPECT_EQ(rig.ActiveIds(), Ids({2000}));
    ASSERT_NE(rig.view->GetTutorialOverlay(), nullptr);
    EXPECT_FALSE(rig.view->GetTutorialOverlay()->HasButton());
    EXPECT_TRUE(rig.IsScreenInputOn());
    rig.Hook(TutorialHooks::GAME_OVER_DIALOG_RETRY);
    EXPECT_EQ(rig.view->GetTutorialOverlay(), nullptr);
    EXPECT_TRUE(rig.IsScreenInputOn());
}

// Every lesson of the catalogue that starts while a panel of its screen is open (the level's
// settings, the quit swipe) waits for the panel to close: no overlay holds the panel's touches
// meanwhile, also once a delayed overlay's time has come. The panel's close shows it. A lesson
// starting with a screen or with the level's end dialog shows at once: they come with no panel
// open, but a level's start that names the panel asked for while its goals showed.
TEST_F(TutorialFramework, ALessonStartingUnderAPanelWaitsForItsClose)
{
    Clock clock;
    for (const auto& [id, start] : EveryLessonsStart(rig, clock))
    {
        SCOPED_TRACE("tutorial " + std::to_string(id));
        ASSERT_NE(start.open, 0) << "no moment starts it";
        rig.levels.Reset(200, start.open);
        rig.Restart();
        rig.Open(ELessonPanel::LEVEL_SETTINGS);
        rig.Hook(start.hook, start.values);
        ASSERT_TRUE(rig.Get(id).IsActive());
        // The level's settings go with the level; the map comes with none (a level starts with
        // those asked for while its goals showed).
        rig.AdvanceTimers(2.0f);
        if (start.hook == TutorialHooks::MAP_STARTED)
        {
            EXPECT_NE(rig.view->GetTutorialOverlay(), nullptr) << "a new screen's lesson waits for nothing";
            continue;
        }
        EXPECT_EQ(rig.view->GetTutorialOverlay(), nullptr) << "an overlay over the open panel";
        EXPECT_TRUE(rig.IsScreenInputOn()) << "the panel's touches held";
        rig.Close(ELessonPanel::LEVEL_SETTINGS);
        EXPECT_TRUE(rig.Get(id).IsActive());
        ASSERT_NE(rig.view->GetTutorialOverlay(), nullptr) << "not shown at the panel's close";
        EXPECT_NE(rig.view->GetTutorialOverlay()->GetSceneObject()->GetVisibility(), CSceneObject::VISIBILITY_NEVER);
        EXPECT_FALSE(rig.IsScreenInputOn()) << "an overlay with a button takes the screens' touches";
    }
}

// The rabbit's delayed overlay in every order with a panel: a panel opened and closed before
// its time leaves it to come at its time; one open at its time keeps it until the close; a level
// quit while it waits ends on the quit dialog's own lesson; a map started while it waits ends it
// unfinished, and it comes again on the next attempt.
TEST_F(TutorialFramework, TheDelayedOverlayAndAPanelInEveryOrder)
{
    rig.levels.Reset(200, 16);

    rig.Restart();
    rig.Hook(TutorialHooks::STEAL_CREATED, {{"levelId", 16}});
    rig.Open(ELessonPanel::LEVEL_SETTINGS);
    rig.AdvanceTimers(1.0f);
    rig.Close(ELessonPanel::LEVEL_SETTINGS);
    EXPECT_EQ(rig.view->GetTutorialOverlay(), nullptr);
    rig.AdvanceTimers(1.0f);
    EXPECT_NE(rig.view->GetTutorialOverlay(), nullptr) << "opened and closed before its time";

    rig.Restart();
    rig.Hook(TutorialHooks::STEAL_CREATED, {{"levelId", 16}});
    rig.Open(ELessonPanel::LEVEL_SETTINGS);
    rig.AdvanceTimers(2.0f);
    EXPECT_EQ(rig.view->GetTutorialOverlay(), nullptr) << "open at its time";
    EXPECT_TRUE(rig.IsScreenInputOn());
    rig.Close(ELessonPanel::LEVEL_SETTINGS);
    EXPECT_NE(rig.view->GetTutorialOverlay(), nullptr);
    EXPECT_FALSE(rig.IsScreenInputOn());
    rig.Hook(TutorialHooks::OVERLAY_BUTTON_CLICKED);
    EXPECT_TRUE(rig.ActiveIds().empty());
    EXPECT_TRUE(rig.IsScreenInputOn());

    // Quit by the swipe: the level ends on the quit dialog, and the swipe goes after it without
    // bringing the lesson back; the dialog's own lesson shows over it.
    rig.derar.completedGroups.clear();
    rig.Restart();
    rig.Hook(TutorialHooks::STEAL_CREATED, {{"levelId", 16}});
    rig.Open(ELessonPanel::LEVEL_SETTINGS);
    rig.AdvanceTimers(2.0f);
    rig.Hook(TutorialHooks::FAIL_GAME_OVER_DIALOG_SHOWN);
    rig.Close(ELessonPanel::LEVEL_SETTINGS);
    EXPECT_EQ(rig.ActiveIds(), Ids({2000}));
    EXPECT_NE(rig.view->GetTutorialOverlay(), nullptr) << "the quit dialog's lesson waits";
    rig.Hook(TutorialHooks::GAME_OVER_DIALOG_CLOSED, {{"levelId", 16}});
    EXPECT_FALSE(rig.Progression().HasCompletedAllTutorialsInGroup(33));

    // The map starts while it still waits: it ends unfinished, and shows on no other level.
    rig.derar.completedGroups.clear();
    rig.Restart();
    rig.Hook(TutorialHooks::STEAL_CREATED, {{"levelId", 16}});
    rig.Open(ELessonPanel::LEVEL_SETTINGS);
    rig.AdvanceTimers(2.0f);
    heard.clear();
    rig.Hook(TutorialHooks::MAP_STARTED);
    EXPECT_TRUE(rig.ActiveIds().empty());
    EXPECT_EQ(heard, std::vector<std::string>({"deactivated 3300"}));
    EXPECT_FALSE(rig.Progression().HasCompletedAllTutorialsInGroup(33));
    rig.Hook(TutorialHooks::SWITCHER_STARTED, {{"levelId", 15}});
    rig.Open(ELessonPanel::LEVEL_SETTINGS);
    rig.Close(ELessonPanel::LEVEL_SETTINGS);
    EXPECT_EQ(rig.view->GetTutorialOverlay(), nullptr);
    rig.Hook(TutorialHooks::SWITCHER_STARTED, {{"levelId", 16}});
    rig.Hook(TutorialHooks::STEAL_CREATED, {{"levelId", 16}});
    rig.AdvanceTimers(2.0f);
    EXPECT_NE(rig.view->GetTutorialOverlay(), nullptr) << "the next attempt shows it";
}

// The lesson's own back button hides it without covering the screen: a lesson starting later
// on that screen shows at once.
TEST_F(TutorialFramework, OnlyAPanelMakesALaterLessonWait)
{
    rig.levels.Reset(200, 4);
    rig.Restart();
    rig.Hook(TutorialHooks::HIDE_TUTORIAL);
    rig.Hook(TutorialHooks::BOSS_INTRO_COMPLETE, {{"levelId", 4}});
    EXPECT_NE(rig.view->GetTutorialOverlay(), nullptr);
}

// The boss difficulty dialog closed without a choice ends the lessons it carries, whichever
// stands, without storing their group: both come again with the dialog.
TEST_F(TutorialFramework, TheBossDialogsCloseEndsItsLessonsUnfinished)
{
    for (int okFirst = 0; okFirst < 2; ++okFirst)
    {
        SCOPED_TRACE(okFirst != 0 ? "the power-ups lesson standing" : "the coins lesson standing");
        rig.derar.completedGroups.clear();
        rig.levels.Reset(200, 4);
        rig.Restart();
        rig.Hook(TutorialHooks::BOSS_INTRO_COMPLETE, {{"levelId", 4}});
        if (okFirst != 0)
            rig.Hook(TutorialHooks::OVERLAY_BUTTON_CLICKED);
        EXPECT_EQ(rig.ActiveIds(), Ids({okFirst != 0 ? 1110 : 1100}));
        rig.Hook(TutorialHooks::BOSS_DIFFICULTY_SELECTION_CLOSED, {{"levelId", 4}});
        EXPECT_TRUE(rig.ActiveIds().empty());
        EXPECT_EQ(rig.view->GetTutorialOverlay(), nullptr);
        EXPECT_TRUE(rig.IsScreenInputOn());
        EXPECT_FALSE(rig.Progression().HasCompletedAllTutorialsInGroup(11));
        rig.Hook(TutorialHooks::BOSS_INTRO_COMPLETE, {{"levelId", 4}});
        EXPECT_EQ(rig.ActiveIds(), Ids({1100}));
        rig.Hook(TutorialHooks::OVERLAY_BUTTON_CLICKED);
        rig.Hook(TutorialHooks::BOSS_DIFFICULTY_SELECTED, {{"levelId", 4}});
        EXPECT_TRUE(rig.Progression().HasCompletedAllTutorialsInGroup(11));
    }
}

// The booster's confirm panel, chosen or up, holds every lesson of the catalogue that starts
// behind it, as the panels above do, but the settings or the quit swipe opened and closed over
// it leave the lesson waiting: only the panel's own close shows it. The shovel's tile and
// confirm steps stand on the panel and show at once. A lesson starting with the map or the
// level's end dialog comes with no panel up.
TEST_F(TutorialFramework, ALessonStartingBehindTheBoosterPanelWaitsForItsClose)
{
    rig.derar.lives = 0;
    rig.derar.hardCurrency = 12;
    for (unsigned int booster : {2u, 3u, 4u, 5u})
        GiveBooster(booster, 1);
    SP<BoosterDescription> refilling(new BoosterDescription(6, "refilling", 6, 0, 0));
    Clock clock;
    rig.locator.Resolve<BoostersModel>()->GetBoosters().PushBack(
        SP<Booster>(new AppointmentBooster(refilling, 0, clock, 0, 3600, 0, false)));

    const std::map<int, SStart> starts = FindStarts(rig);
    const CVector<SP<ITutorial>>& all = rig.Model().GetTutorials();
    std::vector<int> ids;
    for (int i = 0; i < all.GetSize(); ++i)
        ids.push_back(all[i]->GetTutorialId());
    for (int id : ids)
    {
        SCOPED_TRACE("tutorial " + std::to_string(id));
        const auto found = starts.find(id);
        ASSERT_NE(found, starts.end()) << "no moment starts it";
        const SStart& start = found->second;
        rig.levels.Reset(200, start.open);
        rig.Restart();
        rig.Open(ELessonPanel::BOOSTER_CONFIRM);
        rig.Hook(start.hook, start.values);
        ASSERT_TRUE(rig.Get(id).IsActive());
        rig.AdvanceTimers(2.0f);
        const bool onThePanel = id == 710 || id == 720;
        // The map comes without the level's panel.
        if (onThePanel || start.hook == TutorialHooks::MAP_STARTED)
        {
            EXPECT_NE(rig.view->GetTutorialOverlay(), nullptr) << "kept from its own screen";
            continue;
        }
        EXPECT_EQ(rig.view->GetTutorialOverlay(), nullptr) << "an overlay over the booster's panel";
        EXPECT_TRUE(rig.IsScreenInputOn()) << "the panel's touches held";
        rig.Open(ELessonPanel::LEVEL_SETTINGS);
        rig.Close(ELessonPanel::LEVEL_SETTINGS);
        EXPECT_EQ(rig.view->GetTutorialOverlay(), nullptr) << "shown as the settings over the panel closed";
        rig.Close(ELessonPanel::BOOSTER_CONFIRM);
        EXPECT_TRUE(rig.Get(id).IsActive());
        ASSERT_NE(rig.view->GetTutorialOverlay(), nullptr) << "not shown at the panel's close";
        EXPECT_NE(rig.view->GetTutorialOverlay()->GetSceneObject()->GetVisibility(), CSceneObject::VISIBILITY_NEVER);
    }
}

// The tractor's and the hunter's lessons end only at the player's own step on them once shown: a
// touch of their overlay or their own booster. Another booster's panel hides a standing one and
// gives it back at its close; one started behind the panel is not ended by its booster chosen
// before it showed, and none is stored as seen until it ends so.
TEST_F(TutorialFramework, BoosterLessonsEndOnlyByTheirOwnStepOnceShown)
{
    struct SCase
    {
        const char* name;
        int level;
        unsigned int booster;
        int lesson;
        int group;
    };
    const SCase cases[] = {{"tractor", 8, 4, 1000, 10}, {"hunter", 23, 3, 1600, 16}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        rig.derar.completedGroups.clear();
        rig.levels.Reset(200, c.level);
        GiveBooster(c.booster, 1);
        GiveBooster(5, 1);
        const Values level = {{"levelId", c.level}};
        const Values shovel = {{"levelId", c.level}, {"boosterId", 5}};
        const Values own = {{"levelId", c.level}, {"boosterId", static_cast<int>(c.booster)}};

        // Standing: the shovel's panel hides it and its cancel brings it back.
        rig.Restart();
        rig.Hook(TutorialHooks::SWITCHER_STARTED, level);
        TutorialOverlayView* shown = rig.view->GetTutorialOverlay();
        ASSERT_NE(shown, nullptr);
        rig.Hook(TutorialHooks::BOOSTER_SELECTED, shovel);
        rig.Open(ELessonPanel::BOOSTER_CONFIRM);
        EXPECT_EQ(rig.ActiveIds(), Ids({c.lesson})) << "ended by another booster";
        EXPECT_EQ(shown->GetSceneObject()->GetVisibility(), CSceneObject::VISIBILITY_NEVER);
        rig.Close(ELessonPanel::BOOSTER_CONFIRM);
        EXPECT_EQ(shown->GetSceneObject()->GetVisibility(), CSceneObject::VISIBILITY_ALWAYS);
        EXPECT_TRUE(rig.derar.completedGroups.empty());
        rig.Hook(TutorialHooks::BOOSTER_SELECTED, own);
        EXPECT_TRUE(rig.ActiveIds().empty());
        EXPECT_EQ(rig.derar.completedGroups, Ids({c.group}));

        // Its own booster chosen while the board played, before the lesson started: the lesson
        // waits behind the panel, and that choice does not end it.
        rig.derar.completedGroups.clear();
        rig.Restart();
        rig.Open(ELessonPanel::BOOSTER_CONFIRM);
        rig.Hook(TutorialHooks::SWITCHER_STARTED, level);
        EXPECT_EQ(rig.view->GetTutorialOverlay(), nullptr);
        rig.Hook(TutorialHooks::BOOSTER_SELECTED, own);
        rig.Hook(TutorialHooks::OVERLAY_CLICKED);
        EXPECT_EQ(rig.ActiveIds(), Ids({c.lesson})) << "ended before it showed";
        EXPECT_TRUE(rig.derar.completedGroups.empty());
        rig.Close(ELessonPanel::BOOSTER_CONFIRM);
        EXPECT_NE(rig.view->GetTutorialOverlay(), nullptr);
        rig.Hook(TutorialHooks::OVERLAY_CLICKED);
        EXPECT_TRUE(rig.ActiveIds().empty());
        EXPECT_EQ(rig.derar.completedGroups, Ids({c.group}));

        // The level quit behind the panel: not seen, it comes again.
        rig.derar.completedGroups.clear();
        rig.Restart();
        rig.Open(ELessonPanel::BOOSTER_CONFIRM);
        rig.Hook(TutorialHooks::SWITCHER_STARTED, level);
        rig.Hook(TutorialHooks::FAIL_GAME_OVER_DIALOG_SHOWN);
        EXPECT_FALSE(rig.Get(c.lesson).IsActive());
        rig.Hook(TutorialHooks::GAME_OVER_DIALOG_RETRY, level);
        rig.Hook(TutorialHooks::SWITCHER_STARTED, level);
        EXPECT_TRUE(rig.Get(c.lesson).IsActive());
        EXPECT_NE(rig.view->GetTutorialOverlay(), nullptr) << "the next attempt waits for a panel long gone";
    }
}

// Two lessons of level 23, whichever way they meet: the chameleon booster's (used as the level
// starts) and the hunter's. Waiting together behind the booster's panel they come as they would
// have without it: the one started last takes the overlay. Standing, the chameleon's is taken by
// the hunter's. Either way the lesson pushed aside is not seen through: a buy dialog does not end
// it, and it comes back on the frame after the other's end, not within the tap that ended that
// one; its own OK then stores its group. A level left meanwhile ends it unfinished.
TEST_F(TutorialFramework, ALessonPushedAsideByAnotherGroupsComesBackAfterIt)
{
    const Values level = {{"levelId", 23}};
    const Values chameleon = {{"levelId", 23}, {"boosterId", 8}};
    rig.levels.Reset(200, 23);
    GiveBooster(3, 1);
    for (const bool behindPanel : {true, false})
    {
        for (const bool leave : {false, true})
        {
            SCOPED_TRACE(std::string(behindPanel ? "behind the panel" : "standing") + (leave ? ", level left" : ""));
            rig.derar.completedGroups.clear();
            rig.Restart();
            if (behindPanel)
                rig.Open(ELessonPanel::BOOSTER_CONFIRM);
            rig.Hook(TutorialHooks::BOOSTER_USED, chameleon);
            if (!behindPanel)
            {
                ASSERT_NE(rig.view->GetTutorialOverlay(), nullptr);
                EXPECT_EQ(rig.view->GetTutorialOverlay(), rig.Get(3700).GetCurrentOverlayView());
            }
            rig.Hook(TutorialHooks::SWITCHER_STARTED, level);
            EXPECT_EQ(rig.ActiveIds(), Ids({1600, 3700}));
            if (behindPanel)
            {
                EXPECT_EQ(rig.view->GetTutorialOverlay(), nullptr);
                rig.Close(ELessonPanel::BOOSTER_CONFIRM);
            }
            ASSERT_NE(rig.view->GetTutorialOverlay(), nullptr);
            EXPECT_EQ(rig.view->GetTutorialOverlay(), rig.Get(1600).GetCurrentOverlayView());
            rig.Hook(TutorialHooks::SHOW_BUY_BOOSTER, level);
            rig.AdvanceTimers(0.1f);
            EXPECT_EQ(rig.ActiveIds(), Ids({1600, 3700})) << "ended unseen";
            EXPECT_EQ(rig.view->GetTutorialOverlay(), rig.Get(1600).GetCurrentOverlayView());
            if (leave)
            {
                rig.Hook(TutorialHooks::FAIL_GAME_OVER_DIALOG_SHOWN);
                rig.AdvanceTimers(0.1f);
                EXPECT_FALSE(rig.Get(3700).IsActive());
                EXPECT_TRUE(rig.derar.completedGroups.empty());
                continue;
            }
            // One tap that both lessons would take for their step.
            rig.Hook(TutorialHooks::OVERLAY_CLICKED);
            rig.Hook(TutorialHooks::OVERLAY_BUTTON_CLICKED);
            EXPECT_EQ(rig.ActiveIds(), Ids({3700}));
            EXPECT_EQ(rig.derar.completedGroups, Ids({16}));
            rig.AdvanceTimers(0.0f);
            ASSERT_NE(rig.view->GetTutorialOverlay(), nullptr) << "not back after the other's end";
            EXPECT_EQ(rig.view->GetTutorialOverlay(), rig.Get(3700).GetCurrentOverlayView());
            EXPECT_FALSE(rig.IsScreenInputOn());
            rig.Hook(TutorialHooks::OVERLAY_BUTTON_CLICKED);
            EXPECT_TRUE(rig.ActiveIds().empty());
            EXPECT_EQ(rig.derar.completedGroups, Ids({16, 37}));
            EXPECT_TRUE(rig.IsScreenInputOn());
        }
    }
}

// A lesson standing when a dialog of the shell opens over its screen (a shop or "No network" from
// the top bar over the boss dialog) steps behind it and holds no touch; whichever way the dialog
// is left, by its cross or by the back key, it comes back whole as the shell frees the dialog,
// holding the screens' touches again as before, and its OK then ends it. The back key closes the
// dialog, not the lesson.
TEST_F(TutorialFramework, ALessonWaitsBehindTheShellsDialogsAndComesBackWhole)
{
    for (const bool backKey : {false, true})
    {
        SCOPED_TRACE(backKey ? "left by the back key" : "left by its cross");
        rig.derar.completedGroups.clear();
        rig.levels.Reset(200, 4);
        rig.Restart();
        rig.Hook(TutorialHooks::BOSS_INTRO_COMPLETE, {{"levelId", 4}});
        ASSERT_TRUE(LessonShown(1100));
        EXPECT_FALSE(rig.IsScreenInputOn());
        ModalView* dialog = OpenShellDialog();
        const int built = rig.assets.created;
        EXPECT_FALSE(LessonShown(1100)) << "the lesson stands over the dialog";
        EXPECT_EQ(rig.inputManager.GetCurrentHierarchyRoot(), dialog->GetSceneObject()) << "the dialog holds no touch";
        // The dialog's buttons stay live a few frames on.
        NextFrame();
        NextFrame();
        EXPECT_FALSE(LessonShown(1100));
        if (backKey)
            rig.dispatcher.DispatchEvent(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::BACK_BUTTON));
        else
            dialog->Close();
        EXPECT_TRUE(rig.view->GetModalLayerView().GetStack().empty()) << "the dialog stays open";
        NextFrame();
        EXPECT_EQ(rig.ActiveIds(), Ids({1100}));
        // Whole: the overlay it had, none built anew.
        EXPECT_EQ(rig.assets.created, built) << "its overlay built anew";
        ASSERT_EQ(rig.view->GetTutorialOverlay(), rig.Get(1100).GetCurrentOverlayView());
        EXPECT_TRUE(LessonShown(1100)) << "not back after the dialog";
        EXPECT_FALSE(rig.IsScreenInputOn()) << "the screen under the lesson takes the touches its OK needs";
        EXPECT_FALSE(rig.Progression().HasCompletedAllTutorialsInGroup(11));
        rig.Hook(TutorialHooks::OVERLAY_BUTTON_CLICKED);
        EXPECT_EQ(rig.ActiveIds(), Ids({1110})) << "its OK did not end it";
    }
}

// Every lesson of the catalogue that starts while a dialog of the shell is open waits for the
// shell's last dialog to go, also one that starts with a new screen (the shell's dialogs outlive
// a change of screen) and once a delayed overlay's time has come; it then shows whole, holding
// the screens' touches when it has a button. A panel of the screen still open keeps it waiting
// until its own close.
TEST_F(TutorialFramework, ALessonStartingUnderAShellDialogWaitsForItsClose)
{
    Clock clock;
    for (const auto& [id, start] : EveryLessonsStart(rig, clock))
    {
        SCOPED_TRACE("tutorial " + std::to_string(id));
        ASSERT_NE(start.open, 0) << "no moment starts it";
        rig.levels.Reset(200, start.open);
        rig.Restart();
        ModalView* dialog = OpenShellDialog();
        rig.Hook(start.hook, start.values);
        ASSERT_TRUE(rig.Get(id).IsActive());
        rig.AdvanceTimers(2.0f);
        EXPECT_EQ(rig.view->GetTutorialOverlay(), nullptr) << "an overlay over the shell's dialog";
        EXPECT_EQ(rig.inputManager.GetCurrentHierarchyRoot(), dialog->GetSceneObject());
        dialog->Close();
        NextFrame();
        EXPECT_TRUE(rig.Get(id).IsActive());
        ASSERT_TRUE(IsShown(rig.view->GetTutorialOverlay())) << "not shown as the dialog went";
        EXPECT_EQ(rig.IsScreenInputOn(), !rig.view->GetTutorialOverlay()->HasButton());
    }

    // Under a panel of the level too: the shell's dialog goes first, the panel's close shows it.
    rig.levels.Reset(200, 16);
    rig.Restart();
    rig.Hook(TutorialHooks::SWITCHER_STARTED, {{"levelId", 16}});
    rig.Open(ELessonPanel::LEVEL_SETTINGS);
    ModalView* dialog = OpenShellDialog();
    rig.Hook(TutorialHooks::STEAL_CREATED, {{"levelId", 16}});
    rig.AdvanceTimers(2.0f);
    dialog->Close();
    NextFrame();
    EXPECT_EQ(rig.view->GetTutorialOverlay(), nullptr) << "shown over the level's open panel";
    rig.Close(ELessonPanel::LEVEL_SETTINGS);
    EXPECT_TRUE(IsShown(rig.view->GetTutorialOverlay()));
}

// A lesson hidden otherwise (the back key took it off a screen the player left) stays hidden
// when a dialog of the shell comes and goes: only the lesson the dialog hid comes back.
TEST_F(TutorialFramework, OnlyTheLessonTheShellsDialogHidComesBackWithItsClose)
{
    rig.levels.Reset(200, 3);
    rig.Restart();
    rig.Hook(TutorialHooks::MAP_LEVEL_PROGRESSION, {{"fromLevelId", 2}, {"toLevelId", 3}});
    ASSERT_TRUE(LessonShown(400));
    rig.Hook(TutorialHooks::HIDE_TUTORIAL);
    OpenShellDialog()->Close();
    NextFrame();
    EXPECT_EQ(rig.ActiveIds(), Ids({400})) << "ended with the dialog";
    EXPECT_FALSE(LessonShown(400));
    EXPECT_TRUE(rig.IsScreenInputOn());
}

// The map's gold-bars lesson, left unseen (the map quit by the back key during the progression
// from level 2 or while the lesson stood), comes again at every later start of the map, in the
// same run or the next, while level 3 is the last open; it is stored as done only by its OK. A
// lesson whose overlay another took is not ended by that other's OK.
TEST_F(TutorialFramework, TheGoldBarsLessonComesAgainUntilItsOkIsTapped)
{
    rig.levels.Reset(200, 3);
    rig.Restart();
    rig.Hook(TutorialHooks::MAP_STARTED, {{"fromLevelId", 2}, {"toLevelId", 3}});
    EXPECT_TRUE(rig.ActiveIds().empty()) << "before the progression announces it";
    rig.Hook(TutorialHooks::MAP_LEVEL_PROGRESSION, {{"fromLevelId", 2}, {"toLevelId", 3}});
    EXPECT_EQ(rig.ActiveIds(), Ids({400}));
    // The back key: the lesson goes with the map, unseen through.
    rig.Hook(TutorialHooks::HIDE_TUTORIAL);
    rig.Hook(TutorialHooks::MAP_STARTED);
    EXPECT_EQ(rig.ActiveIds(), Ids({400}));
    EXPECT_TRUE(IsShown(rig.view->GetTutorialOverlay()));
    EXPECT_FALSE(rig.Progression().HasCompletedAllTutorialsInGroup(4));
    rig.Restart();
    rig.Hook(TutorialHooks::MAP_STARTED);
    EXPECT_EQ(rig.ActiveIds(), Ids({400})) << "not again after a new start of the game";

    // With no lives and gold bars to buy them, the lives lesson's overlay takes the gold bars'
    // place at the same start: its OK ends it alone, and the gold bars come at the next start.
    rig.derar.lives = 0;
    rig.derar.hardCurrency = 12;
    rig.Restart();
    rig.Hook(TutorialHooks::MAP_STARTED);
    EXPECT_EQ(rig.ActiveIds(), Ids({400, 3200}));
    rig.Hook(TutorialHooks::OVERLAY_BUTTON_CLICKED);
    EXPECT_EQ(rig.ActiveIds(), Ids({400}));
    EXPECT_TRUE(rig.Progression().HasCompletedAllTutorialsInGroup(32));
    EXPECT_FALSE(rig.Progression().HasCompletedAllTutorialsInGroup(4)) << "ended by another lesson's OK";
    rig.derar.lives = 5;
    rig.Hook(TutorialHooks::MAP_STARTED);
    EXPECT_EQ(rig.ActiveIds(), Ids({400}));
    ASSERT_TRUE(IsShown(rig.view->GetTutorialOverlay()));
    rig.Hook(TutorialHooks::OVERLAY_BUTTON_CLICKED);
    EXPECT_TRUE(rig.ActiveIds().empty());
    EXPECT_TRUE(rig.Progression().HasCompletedAllTutorialsInGroup(4));
    rig.Restart();
    rig.Hook(TutorialHooks::MAP_STARTED);
    EXPECT_TRUE(rig.ActiveIds().empty()) << "again once seen through";
}

// A difficulty chosen while the coins lesson still stands ends it unfinished: it comes again with
// the dialog and goes with the player into no level.
TEST_F(TutorialFramework, AChoiceBeforeTheCoinsLessonsOkEndsItUnfinished)
{
    rig.levels.Reset(200, 4);
    rig.Restart();
    rig.Hook(TutorialHooks::BOSS_INTRO_COMPLETE, {{"levelId", 4}});
    rig.Hook(TutorialHooks::BOSS_DIFFICULTY_SELECTED, {{"levelId", 4}});
    EXPECT_TRUE(rig.ActiveIds().empty());
    EXPECT_EQ(rig.view->GetTutorialOverlay(), nullptr);
    EXPECT_TRUE(rig.IsScreenInputOn());
    EXPECT_FALSE(rig.Progression().HasCompletedAllTutorialsInGroup(11));
    rig.Hook(TutorialHooks::MAP_STARTED);
    rig.Hook(TutorialHooks::BOSS_INTRO_COMPLETE, {{"levelId", 4}});
    EXPECT_EQ(rig.ActiveIds(), Ids({1100}));
}
