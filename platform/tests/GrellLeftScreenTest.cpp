// Runs of the grell executable that leave a screen while something it started still waits: a
// screen that is left is gone. The list of what a screen leaves running is not written here but
// read from traces of the game played as a player plays it (the playback steps it starts, the
// timers each screen starts and the dialogs their firing opens), so that a new kind of delayed
// thing enters the check by itself. A switch away at the start, the middle and the end of each
// (and at every 5th frame of the map's steps after a won level, where players met it) must leave
// the next screen answering the player, nothing of the old one acting (no timer it started firing
// over the next screen, as the trace tells, and nothing logged as "screen gone:"), the screen left
// freed by the next frame's start, no sanitizer report and status 0. The traces' own switches must leave nothing acting
// either.
#include "GrellSessionSupport.h"
#include "GrellTraceSupport.h"
#include "coretest/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using namespace GrellSessionSupport;
using namespace GrellTraceSupport;

// Named, as the test files are compiled eight to an object.
namespace GrellLeftScreenCheck
{
// Runs side by side: the suite's budget is counted on two cores.
const unsigned int WORKERS = 2;
// Only a run that hangs meets its bound (see the exit check).
const int EXIT_SECONDS = 30;
const int BOUND_FRAMES_PER_SECOND = 15;
// What a gone screen's code logs when it still tries to act.
const char GONE[] = "screen gone:";
// The map's step after a won level: the portrait's flight, the pause, the next level's dialog.
const char PROGRESSION_STEP[] = "RecentLevelProgressionPlaybackStep";
const int ROW_EVERY = 5;

// A way a player plays, traced from its first frame: what each screen starts on it is taken from
// the first way that shows it.
struct SWay
{
    const char* name;
    // Levels won before it.
    int won;
    std::string script;
    int frames;
};

// Level 1 won from the menu and its result closed: back on the map the portrait flies to level 2,
// the game pauses, and level 2's dialog opens.
const char WIN_LEVEL_ONE_FROM_THE_MENU[] = "80 tap PlayButton\n150 tap MapGlow\n220 tap PlayButton\n280 tap "
                                           "GoalSwipeView\n400 autoplay\n930 tap CloseButton\n";

const SWay WAYS[] = {
    {"wins level 1 from the menu and goes back to the map", 0, WIN_LEVEL_ONE_FROM_THE_MENU, 1300},
    {"plays the boss level from the map", 3,
     "80 tap PlayButton\n150 tap MapGlow\n220 tap PlayButton\n300 tap boss_difficulty_button_1\n400 autoplay\n", 1000},
};

// A script line at a frame counted from the moment a switch is made.
struct SLine
{
    int offset;
    const char* text;
};

// A way out of a screen to another: its last input at the moment chosen, which the first needs
// shown (a tap's object) in the trace as it is made.
struct SLeave
{
    const char* name;
    const char* from;
    const char* to;
    std::vector<SLine> lines;
};

const SLeave LEAVES[] = {
    {"Play", "main-menu", "map", {{0, "tap PlayButton"}}},
    {"the back key", "map", "main-menu", {{0, "key back"}}},
    {"the gear's \"Main menu\"", "map", "main-menu", {{-60, "tap ShowSettingsButton"}, {0, "tap button_green_3"}}},
    // The quit swipe's Quit, then the quit's dialog closed.
    {"the back key's quit", "level", "map", {{-120, "key back"}, {-60, "tap quit_button"}, {0, "tap CloseButton"}}},
};

// What shows that a screen answers, from when it has come: taps a player makes there, each of which
// must reach what it taps, and objects that must then show.
struct SAnswer
{
    const char* screen;
    std::vector<SLine> lines;
    // The objects a "box" line of the answer must find.
    std::vector<const char*> shown;
};

// Frames from the switch's moment by which the next screen stands.
const int SETTLE = 40;

const SAnswer ANSWERS[] = {
    // The menu's settings open and close, Connect answers ("No network", offline), and Play brings
    // the map back whole: a station's dialog opens.
    {"main-menu",
     {{0, "tap SettingsButton"},
      {40, "box endlevelbutton"},
      {45, "tap endlevelbutton"},
      {90, "tap ConnectButton"},
      {130, "box CloseButton"},
      {135, "tap CloseButton"},
      {180, "tap PlayButton"},
      {280, "tap MapGlow"},
      {330, "box PlayButton"}},
     {"endlevelbutton", "CloseButton", "PlayButton"}},
    // A station's dialog opens.
    {"map", {{0, "tap MapGlow"}, {60, "box PlayButton"}}, {"PlayButton"}},
};

const SAnswer* AnswerOf(const std::string& screen)
{
    for (const SAnswer& answer : ANSWERS)
    {
        if (screen == answer.screen)
            return &answer;
    }
    return nullptr;
}

int LastOffset(const std::vector<SLine>& lines)
{
    int last = 0;
    for (const SLine& line : lines)
        last = std::max(last, line.offset);
    return last;
}

// The screens a trace shows, by the frame each came.
std::vector<std::pair<int, std::string>> Screens(const std::string& output)
{
    std::vector<std::pair<int, std::string>> screens;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
    {
        std::istringstream words(line);
        std::string word;
        int frame = 0;
        std::string name;
        if (words >> word >> frame >> name && word == "screen")
            screens.emplace_back(frame, name);
    }
    return screens;
}

// The screen shown as the frame starts: a switch is seen in the frame it is made.
std::string ScreenAt(const std::vector<std::pair<int, std::string>>& screens, int frame)
{
    std::string shown = "loading";
    for (const std::pair<int, std::string>& screen : screens)
    {
        if (screen.first < frame)
            shown = screen.second;
    }
    return shown;
}

// The first frame from the one given at which the trace shows the screen; 0 when none.
int CameAt(const std::vector<std::pair<int, std::string>>& screens, const std::string& name, int from)
{
    for (const std::pair<int, std::string>& screen : screens)
    {
        if (screen.first >= from && screen.second == name)
            return screen.first;
    }
    return 0;
}

// A run of a way that leaves its screen one way at a frame, and what it checks there.
struct SSwitch
{
    const SWay* way = nullptr;
    int frame = 0;
    const SLeave* leave = nullptr;
    // What was alive at the moment: "the map's timer 2.000 s at its end", "row".
    std::vector<std::string> reasons;
    // The script's first line of the leave, and of the next screen's answer.
    int firstLeaveLine = 0;
    int firstAnswerLine = 0;
    SRun run;

    std::string Name() const
    {
        return std::string("\"") + way->name + "\" left by " + leave->name + " at frame " + std::to_string(frame);
    }
};

// The trace watches whether the object of each leave's first line, when it taps, could be tapped,
// and the Play of the level dialog the map's step opens, until it stands.
std::string Watches()
{
    std::string watches = "1 watch PlayButton\n";
    for (const SLeave& leave : LEAVES)
    {
        const std::string first = leave.lines.front().text;
        if (first.rfind("tap ", 0) == 0 && !Contains(watches, " watch-tap " + first.substr(4) + "\n"))
            watches += "1 watch-tap " + first.substr(4) + "\n";
    }
    return watches;
}

// Whether the trace says a tap on the object would have reached it as the frame started.
bool TappableAt(const std::string& output, const std::string& name, int frame)
{
    bool tappable = false;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
    {
        std::istringstream words(line);
        std::string word;
        int at = 0;
        std::string object;
        std::string answer;
        if (words >> word >> at >> object >> answer && word == "tappable" && object == name && at <= frame)
            tappable = answer == "yes";
    }
    return tappable;
}

// The way's script for its trace, or up to the leave's first line for a run that leaves; then the
// leave and the next screen's answer.
std::string Script(const SWay& way, SSwitch* leaving)
{
    std::string script = "1 trace-steps\n1 trace-delays\n";
    if (leaving == nullptr)
        return script + Watches() + way.script;
    int lines = 2;
    std::istringstream wayLines(way.script);
    for (std::string line; std::getline(wayLines, line);)
    {
        if (std::atoi(line.c_str()) < leaving->frame + leaving->leave->lines.front().offset)
        {
            script += line + "\n";
            ++lines;
        }
    }
    leaving->firstLeaveLine = lines + 1;
    for (const SLine& line : leaving->leave->lines)
    {
        const std::string frame = std::to_string(leaving->frame + line.offset);
        // A leave's tap that reaches nothing ends the run at once: it was not made, and what
        // follows would test nothing.
        if (std::string(line.text).rfind("tap ", 0) == 0)
        {
            script += frame + " kill-after \"input script: line " + std::to_string(lines + 2) + " taps\"\n";
            ++lines;
        }
        script += frame + " " + line.text + "\n";
        ++lines;
    }
    leaving->firstAnswerLine = lines + 1;
    if (const SAnswer* answer = AnswerOf(leaving->leave->to))
    {
        for (const SLine& line : answer->lines)
            script += std::to_string(leaving->frame + SETTLE + line.offset) + " " + line.text + "\n";
    }
    return script;
}

int Frames(const SWay& way, const SSwitch* leaving)
{
    if (leaving == nullptr)
        return way.frames;
    const SAnswer* answer = AnswerOf(leaving->leave->to);
    return leaving->frame + SETTLE + (answer != nullptr ? LastOffset(answer->lines) : 0) + 10;
}

SRun Play(const SWay& way, SSwitch* leaving)
{
    TempFolder folder;
    EXPECT_TRUE(KeepLessonsDone(folder, AllLessonGroups()));
    EXPECT_TRUE(way.won == 0 || KeepLevelsWon(folder, way.won));
    const int frames = Frames(way, leaving);
    return RunShippedGrellWithin(folder,
                                 "--headless --offline --seed 1 --frames " + std::to_string(frames) + " --input " +
                                     folder.Write("script.txt", Script(way, leaving)),
                                 EXIT_SECONDS + frames / BOUND_FRAMES_PER_SECOND);
}

// The warnings of taps that reached nothing, of the script's lines from the first given to the last.
std::vector<std::string> UnansweredTaps(const std::string& errors, int fromLine, int toLine = 1 << 30)
{
    std::vector<std::string> taps;
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);)
    {
        int number = 0;
        const size_t at = line.find("input script: line ");
        if (at != std::string::npos && Contains(line, "nothing tapped") &&
            std::sscanf(line.c_str() + at, "input script: line %d", &number) == 1 && number >= fromLine &&
            number <= toLine)
            taps.push_back(line);
    }
    return taps;
}

// The trace's timers that fired while another screen than theirs was shown.
std::string LateTimers(const std::string& output)
{
    std::string late;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
    {
        if (line.rfind("delay ", 0) == 0 && Contains(line, " late "))
            late += line + "\n";
    }
    return late;
}

// Screens left that outlived the frame that left them: the trace's "screens FRAME left N" must fall
// back to 0 by the next frame's start, and nothing else of the run may come later while it is not.
std::string LeftAlive(const std::string& output)
{
    std::string alive;
    int since = 0;
    int left = 0;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
    {
        // The trace's own lines, each with its frame.
        char word[32] = {};
        int frame = 0;
        if (std::sscanf(line.c_str(), "%31s %d", word, &frame) != 2 ||
            (std::string(word) != "screen" && std::string(word) != "screens" && std::string(word) != "delay" &&
             std::string(word) != "step"))
            continue;
        int count = 0;
        const bool change = std::sscanf(line.c_str(), "screens %d left %d", &frame, &count) == 2;
        if (left > 0 && frame > since + 1)
        {
            alive += "from frame " + std::to_string(since) + " to " + std::to_string(frame) + ": " +
                     std::to_string(left) + " left and not freed\n";
            left = 0;
        }
        if (change)
        {
            if (count > 0 && left == 0)
                since = frame;
            left = count;
        }
    }
    return alive;
}

std::string Lines(const std::string& text, const std::string& part)
{
    std::string found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        if (Contains(line, part))
            found += line + "\n";
    }
    return found;
}

// Judges a run that left its screen; false when the leave could not be made then (nothing shown to
// tap, as for a player), which is no fault.
bool Judge(const SSwitch& check)
{
    // A leave whose taps found nothing to tap was not made, as for a player; its run was ended.
    if (!UnansweredTaps(check.run.errors, check.firstLeaveLine, check.firstAnswerLine - 1).empty())
        return false;
    std::string what = check.Name() + " (";
    for (size_t i = 0; i < check.reasons.size(); ++i)
        what += (i > 0 ? "; " : "") + check.reasons[i];
    what += ")";
    const SRun& run = check.run;
    EXPECT_NE(run.status, HUNG) << what << ": no exit within its bound; killed\n"
                                << run.errors.substr(run.errors.size() > 2000 ? run.errors.size() - 2000 : 0);
    EXPECT_EQ(run.status, 0) << what << "\n" << run.errors;
    EXPECT_FALSE(HasSanitizerReport(run.errors)) << what << "\n" << run.errors;
    EXPECT_FALSE(Contains(run.errors, GONE)) << what << ": the screen left still acts\n" << Lines(run.errors, GONE);
    EXPECT_TRUE(LateTimers(run.output).empty()) << what << ": a timer of a screen fired over another one\n"
                                                << LateTimers(run.output);
    EXPECT_TRUE(LeftAlive(run.output).empty()) << what << ": a screen left outlived its frame\n"
                                               << LeftAlive(run.output);
    const std::vector<std::pair<int, std::string>> screens = Screens(run.output);
    const int came = CameAt(screens, check.leave->to, check.frame + check.leave->lines.front().offset);
    if (came == 0)
        return false;
    EXPECT_LE(came, check.frame + SETTLE) << what << ": " << check.leave->to << " came at frame " << came;
    std::string unanswered;
    for (const std::string& tap : UnansweredTaps(run.errors, check.firstAnswerLine))
        unanswered += tap + "\n";
    EXPECT_TRUE(unanswered.empty()) << what << ": " << check.leave->to << " does not answer\n" << unanswered;
    if (const SAnswer* answer = AnswerOf(check.leave->to))
    {
        for (const char* name : answer->shown)
            EXPECT_TRUE(LastBoxOf(run.output, name).found)
                << what << ": " << name << " not shown on " << check.leave->to << " after the switch";
    }
    return true;
}

// What a trace shows of one screen's delayed things: "step KIND" and the delays, each by the first
// span that shows it.
struct SDelayed
{
    size_t trace = 0;
    SSpan span;
};

void Check()
{
    const auto began = std::chrono::steady_clock::now();
    const double cpuBefore = ChildCpuSeconds();

    const size_t wayCount = sizeof(WAYS) / sizeof(WAYS[0]);
    std::vector<SRun> traces(wayCount);
    RunAll(wayCount, WORKERS, [&](size_t i) { traces[i] = Play(WAYS[i], nullptr); });

    // Each screen's delayed things, on the first trace that shows each.
    std::map<std::pair<std::string, std::string>, SDelayed> delayed;
    std::vector<std::vector<std::pair<int, std::string>>> screens(wayCount);
    for (size_t t = 0; t < wayCount; ++t)
    {
        ASSERT_EQ(traces[t].status, 0) << WAYS[t].name << " traced\n" << traces[t].errors;
        // The way's own switches leave nothing acting either.
        EXPECT_FALSE(Contains(traces[t].errors, GONE)) << WAYS[t].name << "\n" << Lines(traces[t].errors, GONE);
        EXPECT_TRUE(LateTimers(traces[t].output).empty())
            << WAYS[t].name << ": a timer of a screen fired over another one\n"
            << LateTimers(traces[t].output);
        EXPECT_TRUE(LeftAlive(traces[t].output).empty()) << WAYS[t].name << ": a screen left outlived its frame\n"
                                                         << LeftAlive(traces[t].output);
        screens[t] = Screens(traces[t].output);
        const auto take = [&](const std::string& screen, const std::string& what, const SSpan& span)
        {
            const auto found = delayed.find({screen, what});
            if (found == delayed.end())
                delayed.emplace(std::make_pair(screen, what), SDelayed{t, span});
            else if (found->second.trace == t && span.start < found->second.span.start)
                found->second.span = span;
        };
        for (const std::pair<const std::string, SSpan>& step : Spans(traces[t].output, "step"))
            take(ScreenAt(screens[t], step.second.start + 1), "step " + step.first, step.second);
        // A timer is told by where it was started from; its seconds, after it, may differ each time.
        for (const std::pair<const std::string, SSpan>& delay : Spans(traces[t].output, "delay"))
        {
            const size_t blank = delay.first.find(' ');
            const std::string what = delay.first.substr(blank + 1);
            take(delay.first.substr(0, blank), what.substr(0, what.find(" (")), delay.second);
        }
    }

    // A run for each leave of the screen at each moment; moments of one trace at the same frame
    // share it.
    std::map<std::tuple<size_t, int, const SLeave*>, SSwitch> switches;
    // A leave is made only where a player could make it: its screen shown from its first line to the
    // moment, and the object its first line taps shown then.
    const auto plan = [&](size_t trace, int frame, const std::string& screen, const std::string& reason)
    {
        for (const SLeave& leave : LEAVES)
        {
            const SLine& first = leave.lines.front();
            const std::string firstText = first.text;
            if (screen != leave.from || ScreenAt(screens[trace], frame) != screen ||
                ScreenAt(screens[trace], frame + first.offset) != screen ||
                (firstText.rfind("tap ", 0) == 0 &&
                 !TappableAt(traces[trace].output, firstText.substr(4), frame + first.offset)))
                continue;
            SSwitch& check = switches[{trace, frame, &leave}];
            check.way = &WAYS[trace];
            check.frame = frame;
            check.leave = &leave;
            check.reasons.push_back(reason);
        }
    };
    std::printf("delayed things of the screens:\n");
    for (const std::pair<const std::pair<std::string, std::string>, SDelayed>& thing : delayed)
    {
        const std::string& screen = thing.first.first;
        const SSpan& span = thing.second.span;
        const int end = span.end != 0 ? span.end : span.start;
        // What ends in the frame it starts leaves nothing waiting.
        if (span.end == span.start)
            continue;
        std::printf("  %s: %s, frames %d to %d%s\n", screen.c_str(), thing.first.second.c_str(), span.start, end,
                    span.end != 0 ? "" : " (never ended in the trace)");
        const std::pair<const char*, int> moments[] = {
            {"start", span.start}, {"middle", (span.start + end) / 2}, {"end", end}};
        std::set<int> frames;
        for (const std::pair<const char*, int>& moment : moments)
        {
            if (frames.insert(moment.second).second)
                plan(thing.second.trace, moment.second, screen,
                     "the " + screen + "'s " + thing.first.second + " at its " + moment.first);
        }
    }

    // The rows: every 5th frame of the map's steps after the won level, to its level dialog standing.
    const size_t won = 0;
    const std::map<std::string, SSpan> steps = Spans(traces[won].output, "step");
    ASSERT_TRUE(steps.count(PROGRESSION_STEP) != 0) << "the map's step after a won level never played\n"
                                                    << traces[won].output;
    const SSpan progression = steps.at(PROGRESSION_STEP);
    // To the level dialog standing: the step opens it as it ends, and its Play moves until it stands.
    int last = progression.end;
    for (const SWatched& watched : Watched(traces[won].output, "PlayButton"))
    {
        if (watched.frame >= progression.end)
            last = std::max(last, watched.frame);
    }
    ASSERT_GT(progression.end, progression.start);
    for (int frame = progression.start; frame <= last; frame += ROW_EVERY)
        plan(won, frame, "map", "row");
    std::printf("rows: the map's frames %d to %d after the won level, every %d\n", progression.start, last, ROW_EVERY);

    std::vector<SSwitch> runs;
    for (std::pair<const std::tuple<size_t, int, const SLeave*>, SSwitch>& entry : switches)
        runs.push_back(entry.second);
    ASSERT_FALSE(runs.empty());
    const double traced = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    RunAll(runs.size(), WORKERS, [&](size_t i) { runs[i].run = Play(*runs[i].way, &runs[i]); });
    std::map<std::string, int> left;
    std::map<std::string, int> notLeft;
    for (const SSwitch& check : runs)
    {
        const std::string how = std::string(check.leave->from) + " by " + check.leave->name;
        if (Judge(check))
            ++left[how];
        else
            ++notLeft[how];
    }
    for (const SLeave& leave : LEAVES)
    {
        const std::string how = std::string(leave.from) + " by " + leave.name;
        std::printf("  %s: left %d times; %d times it could not be left then\n", how.c_str(), left[how], notLeft[how]);
    }
    // Each screen that leaves something waiting is left at least once while it does, or the check
    // tests nothing of it.
    std::set<std::string> waiting;
    for (const std::pair<const std::pair<std::string, std::string>, SDelayed>& thing : delayed)
    {
        if (thing.second.span.end != thing.second.span.start)
            waiting.insert(thing.first.first);
    }
    for (const std::string& screen : waiting)
    {
        int times = 0;
        for (const std::pair<const std::string, int>& how : left)
            times += how.first.rfind(screen + " by ", 0) == 0 ? how.second : 0;
        EXPECT_TRUE(screen == "loading" || screen == "process" || times > 0)
            << screen << " never left while something it started waits";
    }

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("left-screen check: %zu traces in %.1f s, %zu runs in %.1f s of wall time, %.1f s of CPU\n", wayCount,
                traced, runs.size(), wall, ChildCpuSeconds() - cpuBefore);
}

} // namespace GrellLeftScreenCheck

TEST(GrellLeftScreen, NothingOfAScreenLeftActsAndTheNextOneAnswers) { GrellLeftScreenCheck::Check(); }
