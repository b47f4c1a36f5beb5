// The lessons' rules over the whole catalogue: every lesson and each of its steps, every panel or
// dialog a player can open where it stands, every way out of it, before the step shows and while
// it shows. The cases are made from the catalogue itself (its groups, what starts each step, what
// each step waits for), so that a lesson added is checked as it comes.
#include "gametest/LessonStarts.h"
#include "gametest/TutorialTestRig.h"
#include "robotlegs/MediatedViewUtil.h"
#include "shared/event/ScreenTouchEvent.h"
#include "shared/view/ModalView.h"
#include "shell/model/Tutorial/LessonPanel.h"
#include "shell/model/Tutorial/Tutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace LessonStarts;

// Named apart: the file is compiled in one batch with its neighbours.
namespace LessonRulesTableTest
{
// Where a lesson stands, by what starts its first step.
enum class EScreen
{
    LEVEL,
    MAP,
    LEVEL_END_DIALOG,
};

// How the player leaves a panel.
enum class EWayOut
{
    // Its button, its cross or the back key: the panel closes, the screen stays.
    CLOSE,
    // Something bought in it: a purchase asked for, its outcome shown and closed, then the panel.
    PURCHASE,
    // The settings' "leave": the quit swipe takes their place, and its "quit" ends the level.
    LEAVE,
    // The quit swipe's "quit", or the out-of-moves offer's "give up": the level ends.
    QUIT,
    // The booster's confirm panel's "accept": the booster is used as the panel goes.
    ACCEPT,
    // The difficulty dialog's choice: the level starts.
    CHOOSE,
};

const char* Name(EWayOut way)
{
    switch (way)
    {
    case EWayOut::CLOSE:
        return "closed";
    case EWayOut::PURCHASE:
        return "a purchase made";
    case EWayOut::LEAVE:
        return "left for the quit swipe";
    case EWayOut::QUIT:
        return "the level ended";
    case EWayOut::ACCEPT:
        return "accepted";
    default:
        return "a difficulty chosen";
    }
}

struct SPanelExit
{
    ELessonPanel panel;
    std::vector<EWayOut> ways;
};

// The panels and dialogs a player can open on each screen, with their ways out. The shell's
// dialogs stand over every screen.
std::vector<SPanelExit> PanelsOf(EScreen screen)
{
    std::vector<SPanelExit> panels;
    if (screen == EScreen::LEVEL)
    {
        panels.push_back({ELessonPanel::LEVEL_SETTINGS, {EWayOut::CLOSE, EWayOut::LEAVE}});
        panels.push_back({ELessonPanel::QUIT_SWIPE, {EWayOut::CLOSE, EWayOut::QUIT}});
        panels.push_back({ELessonPanel::BOOSTER_CONFIRM, {EWayOut::CLOSE, EWayOut::ACCEPT}});
        panels.push_back({ELessonPanel::OUT_OF_MOVES_OFFER, {EWayOut::PURCHASE, EWayOut::QUIT}});
    }
    if (screen == EScreen::MAP)
        panels.push_back({ELessonPanel::BOSS_DIFFICULTY, {EWayOut::CLOSE, EWayOut::CHOOSE}});
    panels.push_back({ELessonPanel::SHOP, {EWayOut::CLOSE, EWayOut::PURCHASE}});
    panels.push_back({ELessonPanel::NO_NETWORK, {EWayOut::CLOSE}});
    panels.push_back({ELessonPanel::BUY_DIALOG, {EWayOut::CLOSE, EWayOut::PURCHASE}});
    panels.push_back({ELessonPanel::PURCHASE_OUTCOME, {EWayOut::CLOSE}});
    panels.push_back({ELessonPanel::SHELL_DIALOG, {EWayOut::CLOSE}});
    return panels;
}

// A hook with its values.
struct SHook
{
    CStringId hook;
    Values values;
};

// One step of a lesson: the tutorial, what starts it on its own (empty hook for a step that its
// predecessor's end starts) and the player's step that ends it.
struct SStep
{
    int id = 0;
    SStart start;
    bool chained = false;
    SHook step;
};

struct SLesson
{
    int group = 0;
    EScreen screen = EScreen::LEVEL;
    std::vector<SStep> steps;
};

// Each step's own step, found from its rules among what the player can do.
SHook FindStep(Tutorial& tutorial, int level)
{
    std::vector<SHook> candidates = {
        {TutorialHooks::SWAPPED, {{"levelId", level}}},
        {TutorialHooks::OVERLAY_BUTTON_CLICKED, {}},
        {TutorialHooks::OVERLAY_CLICKED, {}},
        {TutorialHooks::BOARD_TILE_SELECTED, {}},
        {TutorialHooks::BOSS_DIFFICULTY_SELECTED, {{"levelId", level}}},
        {TutorialHooks::GAME_OVER_DIALOG_RETRY, {{"levelId", level}}},
    };
    for (int booster = 1; booster <= 8; ++booster)
    {
        candidates.push_back({TutorialHooks::BOOSTER_SELECTED, {{"levelId", level}, {"boosterId", booster}}});
        candidates.push_back({TutorialHooks::BOOSTER_USED, {{"levelId", level}, {"boosterId", booster}}});
    }
    for (const SHook& candidate : candidates)
    {
        TutorialParameters parameters;
        for (const auto& value : candidate.values)
            parameters.SetParameter(value.first, value.second);
        if (tutorial.ShouldDeactivate(candidate.hook, parameters))
            return candidate;
    }
    return SHook();
}

bool LeavesTheScreen(const CStringId& hook)
{
    return hook == TutorialHooks::GAME_OVER_DIALOG_RETRY || hook == TutorialHooks::GAME_OVER_DIALOG_CLOSED ||
           hook == TutorialHooks::MAP_STARTED;
}

// Every lesson of the catalogue, by group, its steps in order.
std::vector<SLesson> EveryLesson(TutorialTestRig& rig, Clock& clock)
{
    const std::vector<std::pair<int, SStart>> starts = EveryLessonsStart(rig, clock);
    std::map<int, SLesson> lessons;
    for (const auto& [id, start] : starts)
    {
        Tutorial& tutorial = rig.Get(id);
        SLesson& lesson = lessons[tutorial.GetTutorialGroupId()];
        lesson.group = tutorial.GetTutorialGroupId();
        SStep step;
        step.id = id;
        step.start = start;
        step.chained = start.hook == TutorialHooks::TUTORIAL_DEACTIVATED;
        rig.levels.Reset(200, start.open);
        int level = start.open;
        for (const auto& value : start.values)
        {
            if (value.first == "levelId")
                level = value.second;
        }
        step.step = FindStep(tutorial, level);
        if (lesson.steps.empty())
        {
            if (start.hook == TutorialHooks::MAP_STARTED || start.hook == TutorialHooks::MAP_LEVEL_PROGRESSION ||
                start.hook == TutorialHooks::BOSS_INTRO_COMPLETE)
                lesson.screen = EScreen::MAP;
            else if (start.hook == TutorialHooks::FAIL_GAME_OVER_DIALOG_SHOWN)
                lesson.screen = EScreen::LEVEL_END_DIALOG;
        }
        lesson.steps.push_back(step);
    }
    std::vector<SLesson> every;
    for (const auto& [group, lesson] : lessons)
        every.push_back(lesson);
    return every;
}

class LessonRulesTable : public ::testing::Test
{
protected:
    void Send(const SHook& hook) { rig.Hook(hook.hook, hook.values); }

    void Panel(ELessonPanel kind, bool open)
    {
        rig.Hook(open ? TutorialHooks::PANEL_OPENED : TutorialHooks::PANEL_CLOSED,
                 {{"levelId", level}, {"panel", static_cast<int>(kind)}});
    }

    // A finger down on a control (the gear, a booster, the top bar), or on the board.
    void Touch(bool control)
    {
        const Math::CVector2f at(10.0f, 10.0f);
        TutorialParameters parameters;
        if (control)
            parameters.SetParameter("control", 1);
        rig.dispatcher.DispatchEvent(
            TutorialHookEvent(TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED, TutorialHooks::OVERLAY_CLICKED, parameters));
    }

    bool Stored(int group) const
    {
        return std::find(rig.derar.completedGroups.begin(), rig.derar.completedGroups.end(), group) !=
               rig.derar.completedGroups.end();
    }

    static bool IsShown(const TutorialOverlayView* overlay)
    {
        return overlay != nullptr && overlay->GetSceneObject() != nullptr &&
               overlay->GetSceneObject()->GetVisibility() != CSceneObject::VISIBILITY_NEVER;
    }

    // The running step of the lesson; 0 for none.
    int Running(const SLesson& lesson)
    {
        for (const SStep& step : lesson.steps)
        {
            if (rig.Get(step.id).IsActive())
                return step.id;
        }
        return 0;
    }

    const SStep& StepOf(const SLesson& lesson, int id)
    {
        for (const SStep& step : lesson.steps)
        {
            if (step.id == id)
                return step;
        }
        return lesson.steps.front();
    }

    // Every control answers: a lesson shown with a button holds the screens' touches for it,
    // anything else leaves them on.
    void ExpectControlsAnswer(const char* when)
    {
        const TutorialOverlayView* overlay = rig.view->GetTutorialOverlay();
        if (IsShown(overlay) && overlay->HasButton())
            EXPECT_FALSE(rig.IsScreenInputOn()) << when << ": the lesson's button under the screen's touches";
        else
            EXPECT_TRUE(rig.IsScreenInputOn()) << when << ": the screens' touches held with no button to take";
    }

    // Starts the lesson on its screen and brings it to the step, shown; false when it cannot.
    bool ReachStep(const SLesson& lesson, size_t index)
    {
        Send(SHook{lesson.steps[0].start.hook, lesson.steps[0].start.values});
        for (size_t k = 0; k < index; ++k)
        {
            rig.AdvanceTimers(2.0f);
            const SStep& step = lesson.steps[k];
            if (!rig.Get(step.id).IsActive())
                return false;
            Send(step.step);
            const SStep& next = lesson.steps[k + 1];
            if (!next.chained && !rig.Get(next.id).IsActive())
                Send(SHook{next.start.hook, next.start.values});
        }
        rig.AdvanceTimers(2.0f);
        return rig.Get(lesson.steps[index].id).IsActive();
    }

    // Takes the steps that remain from the one running, each once it shows; true when the group
    // was stored only as its last step was taken.
    void SeeThrough(const SLesson& lesson)
    {
        for (size_t guard = 0; guard < lesson.steps.size() + 2; ++guard)
        {
            rig.AdvanceTimers(2.0f);
            const int id = Running(lesson);
            if (id == 0)
                break;
            const SStep& step = StepOf(lesson, id);
            ASSERT_TRUE(IsShown(rig.Get(id).GetCurrentOverlayView()) || rig.Get(id).GetState() == ELessonState::SHOWN)
                << "tutorial " << id << " runs unseen with no panel open, in state "
                << static_cast<int>(rig.Get(id).GetState());
            const bool last = step.id == lesson.steps.back().id;
            EXPECT_FALSE(Stored(lesson.group)) << "stored before its last step";
            Send(step.step);
            EXPECT_EQ(rig.Get(id).GetState(), ELessonState::DONE) << "its step, shown, did not end tutorial " << id;
            if (last)
                break;
            const SStep& next = lesson.steps[static_cast<size_t>(&step - &lesson.steps[0]) + 1];
            if (!next.chained && !rig.Get(next.id).IsActive())
                Send(SHook{next.start.hook, next.start.values});
        }
        EXPECT_TRUE(Stored(lesson.group)) << "seen through, not stored";
        EXPECT_EQ(Running(lesson), 0);
        ExpectControlsAnswer("seen through");
    }

    TutorialTestRig rig;
    Clock clock;
    int level = 0;
};
} // namespace LessonRulesTableTest

using namespace LessonRulesTableTest;

// Every lesson × step × panel × way out × moment:
// - a touch on a control, or a control that opens a panel, is never the lesson's step;
// - while a panel other than the one it explains is open, no lesson text stands and no touch is
//   held, and a step made meanwhile on a lesson never shown does not count;
// - as the panel goes, the lesson comes back; a step whose panel has gone leaves the lesson,
//   which goes back to the step the player can take or waits for its next chance;
// - a lesson is stored only when its last step is taken while shown, and one left unfinished is
//   offered again at its next chance;
// - the screens' touches answer whatever lesson stands or waits.
TEST_F(LessonRulesTable, EveryLessonKeepsItsRulesOverEveryPanelAndWayOut)
{
    const std::vector<SLesson> lessons = EveryLesson(rig, clock);
    ASSERT_FALSE(lessons.empty());
    int cases = 0;
    for (const SLesson& lesson : lessons)
    {
        for (const SStep& step : lesson.steps)
            ASSERT_NE(step.step.hook, CStringId()) << "tutorial " << step.id << " has no step a player can take";
        for (size_t index = 0; index < lesson.steps.size(); ++index)
        {
            const SStep& step = lesson.steps[index];
            Tutorial& probe = rig.Get(step.id);
            const ELessonPanel standsOn = probe.StandsOn();
            for (const bool before : {true, false})
            {
                // Before it shows: the panel opens, then its own moment starts it behind it.
                if (before && (step.chained || index > 0))
                    continue;
                for (const SPanelExit& exit : PanelsOf(lesson.screen))
                {
                    if (before && exit.panel == standsOn)
                        continue;
                    for (const EWayOut way : exit.ways)
                    {
                        std::ostringstream trace;
                        trace << "group " << lesson.group << ", tutorial " << step.id << ", "
                              << LessonPanel::Name(exit.panel) << " opened " << (before ? "before it" : "over it")
                              << ", " << Name(way);
                        SCOPED_TRACE(trace.str());
                        // The difficulty dialog is where its own lessons stand, opened before them.
                        const bool boss = rig.Get(lesson.steps[0].id).StandsOn() == ELessonPanel::BOSS_DIFFICULTY;
                        if (exit.panel == ELessonPanel::BOSS_DIFFICULTY && !boss)
                            continue;
                        ++cases;
                        // The other lessons are seen: each lesson is taken alone here.
                        rig.derar.completedGroups.clear();
                        for (const SLesson& other : lessons)
                        {
                            if (other.group != lesson.group)
                                rig.derar.completedGroups.push_back(other.group);
                        }
                        rig.levels.Reset(200, lesson.steps[0].start.open);
                        rig.Restart();
                        level = lesson.steps[0].start.open;
                        if (boss)
                            Panel(ELessonPanel::BOSS_DIFFICULTY, true);
                        if (before)
                        {
                            SHook start{step.start.hook, step.start.values};
                            // A level starts with none of its panels open but the one it names.
                            if (start.hook == TutorialHooks::SWITCHER_STARTED &&
                                LessonPanel::BelongsToLevel(exit.panel))
                                start.values.push_back({"panel", static_cast<int>(exit.panel)});
                            else if (exit.panel != ELessonPanel::BOSS_DIFFICULTY)
                                Panel(exit.panel, true);
                            Send(start);
                            rig.AdvanceTimers(2.0f);
                            ASSERT_TRUE(rig.Get(step.id).IsActive()) << "did not start behind the panel";
                        }
                        else
                        {
                            ASSERT_TRUE(ReachStep(lesson, index)) << "the step was not reached";
                            ASSERT_EQ(rig.Get(step.id).GetState(), ELessonState::SHOWN);
                            // The control that opens the panel: a touch on it, a shop asked for.
                            Touch(true);
                            rig.Hook(TutorialHooks::SHOW_BUY_BOOSTER, {{"levelId", level}, {"boosterId", 3}});
                            rig.Hook(TutorialHooks::TRY_BUY_PRODUCT_PACKAGE, {{"productPackageId", 5021}});
                            ASSERT_EQ(rig.Get(step.id).GetState(), ELessonState::SHOWN)
                                << "a control was taken for its step";
                            EXPECT_FALSE(Stored(lesson.group));
                            if (exit.panel != ELessonPanel::BOSS_DIFFICULTY)
                                Panel(exit.panel, true);
                        }
                        const bool onIt = exit.panel == standsOn;
                        if (!onIt)
                        {
                            EXPECT_FALSE(IsShown(rig.view->GetTutorialOverlay())) << "a lesson over the panel";
                            ExpectControlsAnswer("the panel open");
                            // A step made behind the panel before the lesson ever showed was not
                            // made on it (a step that leaves the screen cannot be made behind one).
                            if (before && !LeavesTheScreen(step.step.hook))
                            {
                                Send(step.step);
                                EXPECT_TRUE(rig.Get(step.id).IsActive()) << "its step counted behind the panel";
                            }
                            EXPECT_FALSE(Stored(lesson.group));
                        }
                        bool left = false;
                        switch (way)
                        {
                        case EWayOut::CLOSE:
                            if (exit.panel == ELessonPanel::BOSS_DIFFICULTY)
                                rig.Hook(TutorialHooks::BOSS_DIFFICULTY_SELECTION_CLOSED, {{"levelId", level}});
                            Panel(exit.panel, false);
                            left = exit.panel == ELessonPanel::BOSS_DIFFICULTY;
                            break;
                        case EWayOut::PURCHASE:
                            rig.Hook(TutorialHooks::TRY_BUY_PRODUCT_PACKAGE, {{"productPackageId", 5021}});
                            Panel(ELessonPanel::PURCHASE_OUTCOME, true);
                            EXPECT_FALSE(onIt && IsShown(rig.view->GetTutorialOverlay()));
                            Panel(ELessonPanel::PURCHASE_OUTCOME, false);
                            Panel(exit.panel, false);
                            break;
                        case EWayOut::LEAVE:
                            Panel(ELessonPanel::QUIT_SWIPE, true);
                            Panel(exit.panel, false);
                            EXPECT_FALSE(IsShown(rig.view->GetTutorialOverlay())) << "shown between the panels";
                            [[fallthrough]];
                        case EWayOut::QUIT:
                            rig.Hook(TutorialHooks::FAIL_GAME_OVER_DIALOG_SHOWN, {{"levelId", level}});
                            left = true;
                            break;
                        case EWayOut::ACCEPT:
                            rig.Hook(TutorialHooks::BOOSTER_USED, {{"levelId", level}, {"boosterId", 5}});
                            Panel(exit.panel, false);
                            break;
                        case EWayOut::CHOOSE:
                            rig.Hook(TutorialHooks::BOSS_DIFFICULTY_SELECTED, {{"levelId", level}});
                            rig.Hook(TutorialHooks::SWITCHER_STARTED, {{"levelId", level}});
                            left = true;
                            break;
                        }
                        rig.AdvanceTimers(2.0f);
                        ExpectControlsAnswer("after the way out");
                        const int running = Running(lesson);
                        if (left)
                        {
                            // The level's end dialog's own lesson may stand there; this one does not.
                            EXPECT_FALSE(rig.Get(step.id).IsActive() && lesson.screen != EScreen::LEVEL_END_DIALOG)
                                << "it outlived its screen";
                            if (Stored(lesson.group))
                            {
                                // Only the boss dialog's last step, taken as it showed.
                                EXPECT_EQ(way, EWayOut::CHOOSE);
                                EXPECT_FALSE(before);
                                EXPECT_EQ(step.id, lesson.steps.back().id);
                                continue;
                            }
                            // Offered again at its next chance: the next attempt, the next map.
                            if (lesson.screen != EScreen::LEVEL_END_DIALOG)
                            {
                                rig.Hook(TutorialHooks::GAME_OVER_DIALOG_RETRY, {{"levelId", level}});
                                rig.Hook(TutorialHooks::MAP_STARTED);
                            }
                            if (boss)
                                Panel(ELessonPanel::BOSS_DIFFICULTY, true);
                            // A lesson a booster's use started comes with the next attempt's start
                            // alone: the booster was spent on the attempt left.
                            if (lesson.steps[0].start.hook == TutorialHooks::BOOSTER_USED)
                            {
                                rig.Hook(TutorialHooks::SWITCHER_STARTED, {{"levelId", level}});
                                rig.AdvanceTimers(2.0f);
                                ASSERT_TRUE(rig.Get(lesson.steps[0].id).IsActive())
                                    << "not offered again as the next attempt starts";
                            }
                            else
                                ASSERT_TRUE(ReachStep(lesson, 0)) << "not offered again";
                            SeeThrough(lesson);
                            continue;
                        }
                        // Accepted: a lesson seen, or standing on the panel, whose step is the
                        // booster's use has taken it.
                        TutorialParameters used;
                        used.SetParameter("levelId", level);
                        used.SetParameter("boosterId", 5);
                        if (way == EWayOut::ACCEPT && (onIt || !before) &&
                            rig.Get(step.id).ShouldDeactivate(TutorialHooks::BOOSTER_USED, used))
                        {
                            EXPECT_EQ(rig.Get(step.id).GetState(), ELessonState::DONE);
                            EXPECT_EQ(Stored(lesson.group), step.id == lesson.steps.back().id);
                            SeeThrough(lesson);
                            continue;
                        }
                        if (onIt)
                        {
                            // What it explains has gone: the lesson leaves, back to a step the
                            // player can take on the screen, or to its next chance.
                            EXPECT_FALSE(rig.Get(step.id).IsActive()) << "it stands with its panel gone";
                            EXPECT_FALSE(Stored(lesson.group));
                            if (running != 0)
                            {
                                EXPECT_NE(running, step.id);
                                EXPECT_EQ(StepOf(lesson, running).start.hook, lesson.steps[0].start.hook)
                                    << "back to a step the player cannot take";
                                EXPECT_TRUE(IsShown(rig.Get(running).GetCurrentOverlayView()));
                            }
                            else
                            {
                                ASSERT_TRUE(ReachStep(lesson, 0)) << "not offered again";
                            }
                            SeeThrough(lesson);
                            continue;
                        }
                        // Back on its screen: the lesson comes back as it was.
                        ASSERT_EQ(running, step.id) << "the lesson did not wait through the panel";
                        EXPECT_TRUE(IsShown(rig.view->GetTutorialOverlay())) << "not back after the panel";
                        EXPECT_EQ(rig.view->GetTutorialOverlay(), rig.Get(step.id).GetCurrentOverlayView());
                        EXPECT_FALSE(Stored(lesson.group));
                        ExpectControlsAnswer("back");
                        SeeThrough(lesson);
                    }
                }
            }
        }
    }
    std::printf("lesson rules: %d cases\n", cases);
}
