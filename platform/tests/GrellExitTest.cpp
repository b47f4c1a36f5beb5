// Runs of the grell executable that end while a playback step plays: for every kind of step the
// game lists, on the first shipped level where a run that plays by itself plays it, runs end (by
// their frame count, through the application's whole termination) at the frame the step starts,
// in its middle and at the frame it ends. Each exits within its bound, with status 0 and no
// sanitizer report, and its own trace shows the step alive as it ended.
#include "GrellSessionSupport.h"
#include "GrellTraceSupport.h"
#include "coretest/TempFolder.h"
#include "switcher/view/playback/PlaybackStepKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace GrellSessionSupport;
using namespace GrellTraceSupport;

namespace
{
// Long enough for a level played by swiping its hints to end and show its result.
const int TRACE_FRAMES = 4000;
// Runs side by side: the suite's budget is counted on two cores.
const unsigned int WORKERS = 2;
// Only a run that hangs meets its bound: a run takes far less than its frames shown at 15 a second
// (headless, a sanitized run plays about a thousand a second), and its exit gets 30 seconds more,
// for a loaded machine.
const int EXIT_SECONDS = 30;
const int BOUND_FRAMES_PER_SECOND = 15;

// A way a player plays, traced from the first frame: each step kind is taken from the first way,
// and the first level in it, that plays it.
struct SWay
{
    const char* name;
    // The level played: 0 every shipped level, each by its file.
    int level;
    // Levels won before it (so the boosters they bring are held): -1 every level before it.
    int won;
    // Its moves, in a copy of its file; 0 as shipped.
    int moves;
    // From the menu through the map, instead of the level's file at once.
    bool fromMenu;
    // The script after the trace's line; boosters are aimed at the board's first piece that is
    // no crop, when there is one.
    std::string script;
    int frames;
};

// The result dialog's close tapped every second from the first frame to the last: it is shown
// once the level is won, whenever that is.
std::string CloseTaps(int first, int last)
{
    std::string taps;
    for (int frame = first; frame <= last; frame += 60)
        taps += std::to_string(frame) + " tap CloseButton\n";
    return taps;
}

const SWay WAYS[] = {
    {"plays the hinted swaps", 0, 0, 0, false, "1 autoplay\n", TRACE_FRAMES},
    {"uses each booster it holds once, then plays", 0, -1, 0, false, "1 autoplay boosters", 1000},
    {"gives up out of moves", 2, 1, 1, false, "1 autoplay give-up\n", 1200},
    {"leaves the level from its settings before a move", 2, 1, 0, false,
     "300 tap SettingsButton\n360 tap button_green_3\n", 600},
    {"wins level 1 from the menu and goes back to the map", 1, 0, 0, true,
     "80 tap PlayButton\n150 tap MapGlow\n220 tap PlayButton\n280 tap GoalSwipeView\n400 autoplay\n" +
         CloseTaps(700, 1240),
     1300},
    {"picks the chameleon in the level's dialog", 24, 23, 0, true,
     "80 tap PlayButton\n150 tap MapGlow\n230 tap booster3\n290 tap PlayButton\n350 tap GoalSwipeView\n"
     "400 autoplay\n",
     1000},
};

std::map<std::string, SSpan> Trace(const std::string& output) { return Spans(output, "step"); }

std::string LevelFile(int id) { return std::string(GRELL_RES_DIR) + "/levels/level" + std::to_string(id) + ".json"; }

// The shipped levels' ids.
std::vector<int> ShippedLevels()
{
    std::vector<int> levels;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(std::string(GRELL_RES_DIR) + "/levels"))
    {
        const std::string name = entry.path().filename().string();
        int id = 0;
        char tail[8] = "";
        if (std::sscanf(name.c_str(), "level%d.%7s", &id, tail) == 2 && std::string(tail) == "json")
            levels.push_back(id);
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

// " X Y": the centre of the level board's first cell (row by row) holding a piece that is no
// crop, in pixels of the default 540 x 960 window (the board at its centre, 67.5 pixels a
// cell); empty when every piece is a crop.
std::string FirstPieceNoCrop(int id)
{
    // Kinds below these are crops; the empty space (501) and the spawner (901) are no pieces.
    const long long FIRST_BLOCKER = 502;
    const long long SPAWNER = 901;
    const SJson level(ReadAll(LevelFile(id)));
    const std::vector<const Json::CJsonNode*> cells = Elements(Member(level.Root(), "boardState"));
    for (size_t i = 0; i < cells.size(); ++i)
    {
        for (const Json::CJsonNode* layer : Elements(cells[i]))
        {
            const long long kind = Integer(layer);
            if (kind >= FIRST_BLOCKER && kind != SPAWNER)
                return " " + std::to_string(static_cast<int>(270.0f + (static_cast<float>(i % 8) - 3.5f) * 67.5f)) +
                       " " + std::to_string(static_cast<int>(480.0f + (static_cast<float>(i / 8) - 3.5f) * 67.5f));
        }
    }
    return std::string();
}

// Plays the level the way says to the frame, with its own folder; a run still going at its bound
// is killed (status HUNG).
SRun Play(const SWay& way, int level, int frames)
{
    TempFolder folder;
    EXPECT_TRUE(KeepLessonsDone(folder, AllLessonGroups()));
    const int won = way.won < 0 ? level - 1 : way.won;
    EXPECT_TRUE(won == 0 || KeepLevelsWon(folder, won));
    std::string script = "1 trace-steps\n" + way.script;
    if (Contains(way.script, "boosters"))
        script += FirstPieceNoCrop(level) + "\n";
    std::string arguments = "--headless --offline --seed 1 --frames " + std::to_string(frames) + " --input " +
                            folder.Write("script.txt", script);
    if (!way.fromMenu)
        arguments += " --level " + (way.moves > 0 ? LevelWithMoves(folder, level, way.moves) : LevelFile(level));
    return RunShippedGrellWithin(folder, arguments, EXIT_SECONDS + frames / BOUND_FRAMES_PER_SECOND);
}

// Runs the jobs on the workers, each job once.
void RunAll(size_t count, const std::function<void(size_t)>& job) { GrellTraceSupport::RunAll(count, WORKERS, job); }

// A level played one way, to the end of the way's frames or to a frame where runs end, and the
// steps it checks there: (kind, moment).
struct SRunOf
{
    const SWay* way = nullptr;
    int level = 0;
    int frame = 0;
    std::vector<std::pair<std::string, const char*>> steps;
    SRun run;

    std::string Name() const
    {
        return "level " + std::to_string(level) + " (" + way->name + ") frame " + std::to_string(frame);
    }
};
} // namespace

TEST(GrellExit, EveryKindOfPlaybackStepEndsTheRunCleanlyAtItsStartMiddleAndEnd)
{
    const auto began = std::chrono::steady_clock::now();
    const double cpuBefore = ChildCpuSeconds();
    const std::vector<int> shipped = ShippedLevels();
    ASSERT_FALSE(shipped.empty());
    ASSERT_GT(PlaybackStepKinds::GetCount(), 0);

    // What each way plays, traced to its end.
    std::vector<SRunOf> traces;
    for (const SWay& way : WAYS)
    {
        for (int level : shipped)
        {
            if (way.level == 0 || way.level == level)
                traces.push_back(SRunOf{&way, level, way.frames, {}, {}});
        }
    }
    RunAll(traces.size(), [&](size_t i) { traces[i].run = Play(*traces[i].way, traces[i].level, traces[i].frame); });
    std::vector<std::map<std::string, SSpan>> spans(traces.size());
    for (size_t i = 0; i < traces.size(); ++i)
    {
        EXPECT_EQ(traces[i].run.status, 0) << traces[i].Name() << " traced\n" << traces[i].run.errors;
        spans[i] = Trace(traces[i].run.output);
    }

    // Each kind on the first trace that plays it, at its start, its middle and its end; kinds
    // alive at the same frame of a trace share a run.
    std::map<std::pair<size_t, int>, SRunOf> byFrame;
    std::vector<std::string> unplayed;
    std::printf("playback step kinds (%d):\n", PlaybackStepKinds::GetCount());
    for (int k = 0; k < PlaybackStepKinds::GetCount(); ++k)
    {
        const std::string kind = PlaybackStepKinds::GetName(k);
        size_t at = 0;
        while (at < traces.size() && spans[at].count(kind) == 0)
            ++at;
        if (at == traces.size())
        {
            unplayed.push_back(kind);
            continue;
        }
        const SSpan span = spans[at].at(kind);
        const int end = span.end != 0 ? span.end : span.start;
        std::printf("  %s: level %d (%s), frames %d to %d%s\n", kind.c_str(), traces[at].level, traces[at].way->name,
                    span.start, end, span.end != 0 ? "" : " (never ended in the trace)");
        const std::pair<const char*, int> moments[] = {
            {"start", span.start}, {"middle", (span.start + end) / 2}, {"end", end}};
        std::set<int> frames;
        for (const std::pair<const char*, int>& moment : moments)
        {
            if (!frames.insert(moment.second).second)
                continue;
            SRunOf& exit = byFrame[{at, moment.second}];
            exit.way = traces[at].way;
            exit.level = traces[at].level;
            exit.frame = moment.second;
            exit.steps.emplace_back(kind, moment.first);
        }
    }
    for (const std::string& kind : unplayed)
        std::printf("  %s: %s\n", kind.c_str(),
                    PlaybackStepKinds::IsBase(kind.c_str()) ? "only a base of other kinds; nothing makes one itself"
                                                            : "no way of playing reaches it");
    std::vector<SRunOf> exits;
    for (std::pair<const std::pair<size_t, int>, SRunOf>& entry : byFrame)
        exits.push_back(entry.second);
    ASSERT_FALSE(exits.empty());
    const double traced = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    RunAll(exits.size(), [&](size_t i) { exits[i].run = Play(*exits[i].way, exits[i].level, exits[i].frame); });
    for (const SRunOf& exit : exits)
    {
        std::string what = exit.Name() + ",";
        for (const std::pair<std::string, const char*>& step : exit.steps)
            what += " " + step.first + " at its " + step.second;
        EXPECT_NE(exit.run.status, HUNG) << what << ": no exit within "
                                         << EXIT_SECONDS + exit.frame / BOUND_FRAMES_PER_SECOND << " s; killed\n"
                                         << exit.run.errors.substr(
                                                exit.run.errors.size() > 2000 ? exit.run.errors.size() - 2000 : 0);
        if (exit.run.status == HUNG)
            continue;
        EXPECT_EQ(exit.run.status, 0) << what << "\n" << exit.run.errors;
        EXPECT_FALSE(HasSanitizerReport(exit.run.errors)) << what << "\n" << exit.run.errors;
        // The run played as the trace did, so each step was alive as it ended.
        const std::map<std::string, SSpan> played = Trace(exit.run.output);
        for (const std::pair<std::string, const char*>& step : exit.steps)
        {
            const auto span = played.find(step.first);
            EXPECT_TRUE(span != played.end() && span->second.start <= exit.frame &&
                        (span->second.end == 0 || span->second.end >= exit.frame))
                << exit.Name() << ": " << step.first << " at its " << step.second << " did not play as the run ended";
        }
    }

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("exit check: %zu traces in %.1f s, %zu exits; %zu runs in %.1f s of wall time, %.1f s of CPU\n",
                traces.size(), traced, exits.size(), traces.size() + exits.size(), wall, ChildCpuSeconds() - cpuBefore);
}
