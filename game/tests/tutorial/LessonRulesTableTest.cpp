// The lessons' rules over the whole catalogue: every lesson and each of its steps, each moment it
// starts at, every kind of panel or dialog that opens on its screen, every way out. The cases are
// made from the catalogue (its groups, what starts each step, what each step waits for) and from
// the owner of what stands on screen (its screens and panel kinds, looped up to their COUNT), so
// that a lesson, a screen or a panel kind added is checked as it comes. Which kinds outlive a
// screen the table knows on its own (TutorialTestRig::IsShellDialog): that is what it checks.
// Each case reports its own failures, named by lesson, step, moment, panel and way out.
#include "gametest/LessonStarts.h"
#include "gametest/TutorialTestRig.h"
#include "shell/model/OnScreen.h"
#include "shell/model/PanelHold.h"
#include "shell/model/Tutorial/LessonPanel.h"
#include "shell/model/Tutorial/Tutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace LessonStarts;

// Named apart: the file is compiled in one batch with its neighbours.
namespace LessonRulesTableTest
{
// How the player leaves the panel, or what takes the lesson's screen away while it is open. A
// switch to each screen comes after these, one per screen kind.
enum class EWayOut
{
    // Its button, its cross: the panel closes, the screen stays.
    CLOSE,
    // The back key puts the standing lesson aside; the screen's panel it opens brings it back.
    BACK_KEY,
    // A second panel of the kind opens over the first, and they close in turn.
    TWO_OF_A_KIND,
    // The lesson's own step, taken behind the panel once the lesson has been seen.
    STEP_BEHIND,
    LEVEL_WON,
    LEVEL_FAILED,
    // Then SWITCH + each screen kind.
    SWITCH,
};

std::string WayName(int way)
{
    switch (static_cast<EWayOut>(std::min(way, static_cast<int>(EWayOut::SWITCH))))
    {
    case EWayOut::CLOSE:
        return "closed";
    case EWayOut::BACK_KEY:
        return "the back key";
    case EWayOut::TWO_OF_A_KIND:
        return "two of the kind";
    case EWayOut::STEP_BEHIND:
        return "its step behind the panel";
    case EWayOut::LEVEL_WON:
        return "the level won";
    case EWayOut::LEVEL_FAILED:
        return "the level failed";
    default:
        return std::string("a switch to ") +
               OnScreen::Name(static_cast<EScreen>(way - static_cast<int>(EWayOut::SWITCH) + 1));
    }
}

const int WAYS = static_cast<int>(EWayOut::SWITCH) + static_cast<int>(EScreen::COUNT) - 1;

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
    // The screen its first step starts on, and the panel that step stands on.
    EScreen screen = EScreen::LEVEL;
    ELessonPanel standsOn = ELessonPanel::NONE;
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
            lesson.standsOn = tutorial.StandsOn();
        }
        lesson.steps.push_back(step);
    }
    std::vector<SLesson> every;
    for (const auto& [group, lesson] : lessons)
        every.push_back(lesson);
    return every;
}

// One case: its name, and what failed in it.
struct SRulesCase
{
    std::string name;
    int failures = 0;
};

class LessonRulesTable : public ::testing::Test
{
protected:
    void Send(const SHook& hook) { rig.Hook(hook.hook, hook.values); }

    // Reports a broken rule of the running case; returns the condition.
    bool Check(bool condition, const std::string& rule)
    {
        if (!condition)
        {
            ++current->failures;
            ADD_FAILURE() << current->name << ": " << rule;
        }
        return condition;
    }

    void ControlTouched()
    {
        TutorialParameters parameters;
        parameters.SetParameter("control", 1);
        parameters.SetParameter("player", 1);
        rig.Send(TutorialHooks::OVERLAY_CLICKED, parameters);
        rig.Hook(TutorialHooks::SHOW_BUY_BOOSTER, {{"levelId", level}, {"boosterId", 3}});
        rig.Hook(TutorialHooks::TRY_BUY_PRODUCT_PACKAGE, {{"productPackageId", 5021}});
    }

    // The step's own hook as the game raises it on its own ("player" = 0: a cell it proposed, a
    // booster it used), and as a hook that does not say whose act it is. Sent alone: nothing on
    // screen changes with it.
    void GamesOwnActs(const SHook& step)
    {
        TutorialParameters own;
        TutorialParameters unsaid;
        for (const auto& value : step.values)
        {
            own.SetParameter(value.first, value.second);
            unsaid.SetParameter(value.first, value.second);
        }
        own.SetParameter("player", 0);
        rig.Send(step.hook, own);
        rig.Send(step.hook, unsaid);
    }

    // After a switch the owner holds what the code left standing: the shell's dialogs opened
    // and not closed, and nothing of the screen left.
    void CheckWhatStands(const std::string& when)
    {
        for (int k = 1; k < static_cast<int>(ELessonPanel::COUNT); ++k)
        {
            const ELessonPanel kind = static_cast<ELessonPanel>(k);
            int open = 0;
            for (const std::unique_ptr<PanelHold>& hold : rig.holds)
                open += hold->IsHeld() && hold->Kind() == kind ? 1 : 0;
            const int expected = TutorialTestRig::IsShellDialog(kind) ? open : 0;
            const int standing = rig.Screen().Count(kind);
            if (standing > expected)
                Check(false, when + ": the switch kept " + LessonPanel::Name(kind) + " of the screen left");
            else if (standing < expected)
                Check(false, when + ": " + LessonPanel::Name(kind) + " went with the screen");
        }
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

    bool LessonShown() { return IsShown(rig.view->GetTutorialOverlay()); }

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

    size_t IndexOf(const SLesson& lesson, int id)
    {
        for (size_t i = 0; i < lesson.steps.size(); ++i)
        {
            if (lesson.steps[i].id == id)
                return i;
        }
        return 0;
    }

    // Every control answers: a lesson shown with a button holds the screens' touches for it,
    // anything else leaves them on.
    void ControlsAnswer(const char* when)
    {
        const TutorialOverlayView* overlay = rig.view->GetTutorialOverlay();
        if (IsShown(overlay) && overlay->HasButton())
            Check(!rig.IsScreenInputOn(), std::string(when) + ": the lesson's button under the screen's touches");
        else
            Check(rig.IsScreenInputOn(), std::string(when) + ": the screens' touches held with no button to take");
    }

    // The lesson's screen as it comes, with the panel its first step stands on.
    void EnterItsScreen(const SLesson& lesson)
    {
        rig.Switch(lesson.screen);
        OpenItsPanel(lesson);
    }

    void OpenItsPanel(const SLesson& lesson)
    {
        if (lesson.standsOn != ELessonPanel::NONE && lesson.standsOn != ELessonPanel::LEVEL_END_DIALOG)
            rig.Open(lesson.standsOn);
    }

    // Starts the lesson on its screen and brings it to the step, shown; false when it cannot.
    bool ReachStep(const SLesson& lesson, size_t index)
    {
        Send(SHook{lesson.steps[0].start.hook, lesson.steps[0].start.values});
        for (size_t k = 0; k < index; ++k)
        {
            rig.AdvanceTimers(2.0f);
            if (!rig.Get(lesson.steps[k].id).IsActive())
                return false;
            Send(lesson.steps[k].step);
            const SStep& next = lesson.steps[k + 1];
            if (!next.chained && !rig.Get(next.id).IsActive())
                Send(SHook{next.start.hook, next.start.values});
        }
        rig.AdvanceTimers(2.0f);
        return rig.Get(lesson.steps[index].id).IsActive();
    }

    // Offered again: back on its screen the lesson comes from its first step. A lesson a
    // booster's use started is owed: the booster was spent on the attempt left, so it comes with
    // the next attempt's start alone, after the lessons that start with that level, unseen.
    bool OfferedAgain(const SLesson& lesson)
    {
        rig.Switch(lesson.screen);
        CheckWhatStands("back on its screen");
        // The player closes the shell's dialogs still standing; the screen's panels went with
        // their screen, and letting go of their holds changes nothing.
        rig.holds.clear();
        OpenItsPanel(lesson);
        if (lesson.steps[0].start.hook != TutorialHooks::BOOSTER_USED)
            return ReachStep(lesson, 0);
        std::vector<const SLesson*> withIt;
        for (const SLesson& other : *lessons)
        {
            const SStart& start = other.steps[0].start;
            if (other.group == lesson.group || start.hook != TutorialHooks::SWITCHER_STARTED ||
                start.open != lesson.steps[0].start.open || start.values != Values{{"levelId", level}})
                continue;
            withIt.push_back(&other);
            std::vector<int>& stored = rig.derar.completedGroups;
            stored.erase(std::remove(stored.begin(), stored.end(), other.group), stored.end());
        }
        rig.Hook(TutorialHooks::SWITCHER_STARTED, {{"levelId", level}});
        rig.AdvanceTimers(2.0f);
        Tutorial& owed = rig.Get(lesson.steps[0].id);
        if (!Check(owed.IsActive(), "the owed lesson dropped"))
            return false;
        for (const SLesson* other : withIt)
        {
            Check(owed.GetState() == ELessonState::BEHIND_LESSON && !IsShown(owed.GetCurrentOverlayView()),
                  "the owed lesson before the level's own, group " + std::to_string(other->group));
            SeeThrough(*other);
            rig.AdvanceTimers(2.0f);
        }
        return owed.IsActive();
    }

    // Takes the steps that remain from the one running, each once it shows; the group is stored
    // only as its last step is taken.
    void SeeThrough(const SLesson& lesson)
    {
        for (size_t guard = 0; guard < lesson.steps.size() + 2; ++guard)
        {
            rig.AdvanceTimers(2.0f);
            const int id = Running(lesson);
            if (id == 0)
                break;
            const size_t index = IndexOf(lesson, id);
            if (!Check(rig.Get(id).GetState() == ELessonState::SHOWN,
                       "tutorial " + std::to_string(id) + " runs unseen with nothing over it"))
                return;
            Check(!Stored(lesson.group), "stored before its last step");
            Send(lesson.steps[index].step);
            Check(rig.Get(id).GetState() == ELessonState::DONE,
                  "its step, shown, did not end tutorial " + std::to_string(id));
            if (index + 1 == lesson.steps.size())
                break;
            const SStep& next = lesson.steps[index + 1];
            if (!next.chained && !rig.Get(next.id).IsActive())
                Send(SHook{next.start.hook, next.start.values});
        }
        Check(Stored(lesson.group), "seen through, not stored");
        Check(Running(lesson) == 0, "a step still runs once seen through");
        ControlsAnswer("seen through");
    }

    // Its screen has gone: the lesson ended unfinished, no step of it runs, nothing is stored,
    // and it is offered again there.
    void ExpectLeft(const SLesson& lesson, bool switched)
    {
        if (switched)
            CheckWhatStands("its screen left");
        Check(Running(lesson) == 0, "it outlived its screen");
        Check(!LessonShown(), "a lesson's text over another screen");
        ControlsAnswer("its screen left");
        if (!Check(!Stored(lesson.group), "stored though left unfinished"))
            return;
        if (!Check(OfferedAgain(lesson), "not offered again"))
            return;
        SeeThrough(lesson);
    }

    void RunCase(const std::vector<SLesson>& lessons, const SLesson& lesson, size_t index, bool before,
                 ELessonPanel panel, int way);

    TutorialTestRig rig;
    Clock clock;
    int level = 0;
    SRulesCase* current = nullptr;
    const std::vector<SLesson>* lessons = nullptr;
};

void LessonRulesTable::RunCase(const std::vector<SLesson>& lessons, const SLesson& lesson, size_t index, bool before,
                               ELessonPanel panel, int way)
{
    const SStep& step = lesson.steps[index];
    Tutorial& probe = rig.Get(step.id);
    const ELessonPanel own = probe.StandsOn();
    const bool onIt = panel == own;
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
    EnterItsScreen(lesson);
    if (before)
    {
        // Its own moment comes with the panel open: it waits behind it, and a step made there on
        // a lesson never shown does not count (a step that leaves the screen cannot be made there).
        rig.Open(panel);
        Send(SHook{step.start.hook, step.start.values});
        rig.AdvanceTimers(2.0f);
        if (!Check(rig.Get(step.id).IsActive(), "did not start behind the panel"))
            return;
        Check(!LessonShown(), "a lesson over the panel");
        if (!LeavesTheScreen(step.step.hook))
        {
            Send(step.step);
            Check(rig.Get(step.id).IsActive(), "its step counted behind the panel, never seen");
        }
    }
    else
    {
        if (!Check(ReachStep(lesson, index), "the step was not reached"))
            return;
        if (!Check(rig.Get(step.id).GetState() == ELessonState::SHOWN && LessonShown(), "not shown on its own"))
            return;
        ControlTouched();
        if (!Check(rig.Get(step.id).GetState() == ELessonState::SHOWN, "a control was taken for its step"))
            return;
        GamesOwnActs(step.step);
        if (!Check(rig.Get(step.id).GetState() == ELessonState::SHOWN,
                   "the game's own act, or one not said to be the player's, was taken for its step"))
            return;
        if (static_cast<EWayOut>(way) == EWayOut::BACK_KEY)
        {
            rig.Hook(TutorialHooks::HIDE_TUTORIAL);
            Check(!LessonShown(), "the back key left it standing");
            ControlsAnswer("set aside");
        }
        // Its own panel too, unless its screen came with it: the step that brought the lesson
        // opened it.
        if (!onIt || rig.Screen().Count(panel) == 0)
            rig.Open(panel);
    }
    Check(!Stored(lesson.group), "stored before its step");
    if (!onIt)
    {
        Check(!LessonShown(), "a lesson over the panel");
        ControlsAnswer("the panel open");
    }
    switch (static_cast<EWayOut>(std::min(way, static_cast<int>(EWayOut::SWITCH))))
    {
    case EWayOut::BACK_KEY:
        // On the panel it explains, the key is that panel's cancel: the panel opened anew before
        // it has gone brings the lesson back, and its close then ends it.
        if (onIt)
        {
            rig.Reopen(panel);
            Check(LessonShown(), "not back on its panel opened anew");
            rig.Hook(TutorialHooks::HIDE_TUTORIAL);
        }
        rig.Close(panel);
        break;
    case EWayOut::CLOSE:
        rig.Close(panel);
        break;
    case EWayOut::TWO_OF_A_KIND:
        rig.Open(panel);
        rig.Close(panel);
        rig.AdvanceTimers(2.0f);
        if (!onIt)
            Check(!LessonShown(), "shown with one of two panels still open");
        else
            Check(rig.Get(step.id).IsActive(), "ended with one of two of its panels still open");
        rig.Close(panel);
        break;
    case EWayOut::STEP_BEHIND:
        Send(step.step);
        Check(rig.Get(step.id).GetState() == ELessonState::DONE, "its step, seen, was not taken behind the panel");
        Check(Stored(lesson.group) == (index + 1 == lesson.steps.size()), "stored before its last step");
        rig.Close(panel);
        if (index + 1 < lesson.steps.size() && !lesson.steps[index + 1].chained &&
            !rig.Get(lesson.steps[index + 1].id).IsActive())
            Send(SHook{lesson.steps[index + 1].start.hook, lesson.steps[index + 1].start.values});
        SeeThrough(lesson);
        return;
    case EWayOut::LEVEL_WON:
        rig.Open(ELessonPanel::LEVEL_WON);
        ExpectLeft(lesson, false);
        return;
    case EWayOut::LEVEL_FAILED:
        rig.Hook(TutorialHooks::FAIL_GAME_OVER_DIALOG_SHOWN, {{"levelId", level}});
        rig.Hook(TutorialHooks::GAME_OVER_DIALOG_RETRY, {{"levelId", level}});
        ExpectLeft(lesson, true);
        return;
    case EWayOut::SWITCH:
        rig.Switch(static_cast<EScreen>(way - static_cast<int>(EWayOut::SWITCH) + 1));
        ExpectLeft(lesson, true);
        return;
    }
    rig.AdvanceTimers(2.0f);
    ControlsAnswer("after the way out");
    const int running = Running(lesson);
    if (onIt)
    {
        // What it explains has gone: the lesson leaves, back to the step the player can take on
        // the screen, or to its next chance.
        Check(!rig.Get(step.id).IsActive(), "it stands with its panel gone");
        Check(!Stored(lesson.group), "stored though its panel closed first");
        // A later step whose panel went while its screen stayed: the group goes back to its
        // first step, there where the player can take it.
        if (index > 0 && rig.Get(lesson.steps[0].id).StandsOn() != own)
            Check(running == lesson.steps[0].id, "no going back to the first step");
        if (running != 0)
        {
            Check(lesson.steps[IndexOf(lesson, running)].start.hook == lesson.steps[0].start.hook,
                  "back to a step the player cannot take");
            Check(IsShown(rig.Get(running).GetCurrentOverlayView()), "back to its first step, unseen");
        }
        else if (!Check(OfferedAgain(lesson), "not offered again"))
            return;
        SeeThrough(lesson);
        return;
    }
    // The back key set it aside: a screen's panel brings it back with its close, the shell's
    // dialogs do not.
    if (static_cast<EWayOut>(way) == EWayOut::BACK_KEY && !before && TutorialTestRig::IsShellDialog(panel))
    {
        Check(running == step.id, "the back key ended it");
        Check(!LessonShown(), "back with the close of a dialog the back key did not open");
        return;
    }
    if (!Check(running == step.id, "the lesson did not wait through the panel"))
        return;
    Check(LessonShown(), "not back after the panel");
    Check(rig.view->GetTutorialOverlay() == rig.Get(step.id).GetCurrentOverlayView(), "another lesson's text back");
    Check(!Stored(lesson.group), "stored before its step");
    SeeThrough(lesson);
}
} // namespace LessonRulesTableTest

using namespace LessonRulesTableTest;

// Every lesson × step × moment × panel kind of its screen × way out:
// - a touch on a control, or a control that opens a panel, is never the lesson's step, nor is
//   the game's own act (its "player" = 0) or a hook that does not say whose act it is;
// - while a panel other than the one it explains is open, no lesson text stands and no touch is
//   held, and a step made meanwhile on a lesson never shown does not count; one seen takes it;
// - as the panel goes (the last of its kind), the lesson comes back; the back key puts it aside
//   until a panel of its screen has come and gone; a step whose panel has gone leaves the lesson,
//   which goes back to the first step, the one the player can take, or waits for its next chance;
// - a lesson belongs to its screen: a switch to any screen, the level won or failed end it
//   unfinished, and it is offered again there; the switch takes the screen's panels off the
//   owner and leaves the shell's dialogs standing, as the code left them (the table lets go of
//   nothing before it looks);
// - a lesson is stored only when its last step is taken, and the screens' touches answer.
TEST_F(LessonRulesTable, EveryLessonKeepsItsRulesOverEveryPanelAndWayOut)
{
    const std::vector<SLesson> every = EveryLesson(rig, clock);
    ASSERT_FALSE(every.empty());
    lessons = &every;
    int cases = 0;
    int failed = 0;
    for (const SLesson& lesson : every)
    {
        for (const SStep& step : lesson.steps)
            ASSERT_NE(step.step.hook, CStringId()) << "tutorial " << step.id << " has no step a player can take";
        for (size_t index = 0; index < lesson.steps.size(); ++index)
        {
            const SStep& step = lesson.steps[index];
            const ELessonPanel own = rig.Get(step.id).StandsOn();
            for (const bool before : {true, false})
            {
                // Before it shows: the panel opens, then its own moment starts it behind it.
                if (before && (step.chained || index > 0))
                    continue;
                for (int kind = 1; kind < static_cast<int>(ELessonPanel::COUNT); ++kind)
                {
                    const ELessonPanel panel = static_cast<ELessonPanel>(kind);
                    // The shell's dialogs open over every screen. The end of the level's play is a
                    // way out of its own, not a panel to close.
                    const bool opens =
                        TutorialTestRig::IsShellDialog(panel) || LessonPanel::OpensOn(panel, lesson.screen);
                    if (!opens || LessonPanel::EndsPlay(panel) || (before && panel == own))
                        continue;
                    for (int way = 0; way < WAYS; ++way)
                    {
                        const EWayOut kindOfWay =
                            static_cast<EWayOut>(std::min(way, static_cast<int>(EWayOut::SWITCH)));
                        const bool levelEnd = kindOfWay == EWayOut::LEVEL_WON || kindOfWay == EWayOut::LEVEL_FAILED;
                        if (levelEnd && (lesson.screen != EScreen::LEVEL || LessonPanel::EndsPlay(own)))
                            continue;
                        // Seen first: the back key and a step behind the panel need the lesson shown.
                        if (before && (kindOfWay == EWayOut::BACK_KEY || kindOfWay == EWayOut::STEP_BEHIND))
                            continue;
                        if (panel == own && kindOfWay == EWayOut::STEP_BEHIND)
                            continue;
                        SRulesCase run;
                        std::ostringstream name;
                        name << "group " << lesson.group << ", tutorial " << step.id << ", " << LessonPanel::Name(panel)
                             << " opened " << (before ? "before it" : "over it") << ", " << WayName(way);
                        run.name = name.str();
                        current = &run;
                        ++cases;
                        RunCase(every, lesson, index, before, panel, way);
                        failed += run.failures > 0 ? 1 : 0;
                    }
                }
            }
        }
    }
    current = nullptr;
    std::printf("lesson rules: %d cases, %d failed\n", cases, failed);
}
