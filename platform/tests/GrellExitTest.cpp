// Runs of the grell executable that end while a playback step plays: for every kind of step the
// game lists, on the first shipped level where a run that plays by itself plays it, runs end (by
// their frame count, through the application's whole termination) at the frame the step starts,
// in its middle and at the frame it ends. Each exits within its bound, with status 0 and no
// sanitizer report, and its own trace shows the step alive as it ended.
#include "GrellSessionSupport.h"
#include "coretest/TempFolder.h"
#include "switcher/view/playback/PlaybackStepKinds.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace GrellSessionSupport;

namespace
{
// Plays by itself from the first frame and says every step's start and end.
const char AUTOPLAY[] = "1 autoplay\n1 trace-steps\n";
// Long enough for a level played by swiping its hints to end and show its result.
const int TRACE_FRAMES = 4000;
// Runs side by side: the suite's budget is counted on two cores.
const unsigned int WORKERS = 2;
// A run never takes longer than its frames shown at 60 a second; its exit gets a few seconds more.
const int EXIT_SECONDS = 5;

// The first start of a kind in a run, and the first end of that kind after it (0: none).
struct SSpan
{
    int start = 0;
    int end = 0;
};

std::map<std::string, SSpan> Trace(const std::string& output)
{
    std::map<std::string, SSpan> spans;
    std::istringstream lines(output);
    std::string word;
    std::string what;
    std::string name;
    int frame = 0;
    for (std::string line; std::getline(lines, line);)
    {
        std::istringstream words(line);
        if (!(words >> word >> frame >> what >> name) || word != "step")
            continue;
        SSpan& span = spans[name];
        if (what == "start" && span.start == 0)
            span.start = frame;
        else if (what == "end" && span.start != 0 && span.end == 0)
            span.end = frame;
    }
    return spans;
}

// The shipped levels, by id: (id, file).
std::vector<std::pair<int, std::string>> ShippedLevels()
{
    std::vector<std::pair<int, std::string>> levels;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(std::string(GRELL_RES_DIR) + "/levels"))
    {
        const std::string name = entry.path().filename().string();
        int id = 0;
        char tail[8] = "";
        if (std::sscanf(name.c_str(), "level%d.%7s", &id, tail) == 2 && std::string(tail) == "json")
            levels.emplace_back(id, entry.path().string());
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

// Every lesson group kept as done: a lesson holds the board for its own tap, and a run that plays
// by itself swipes only while the board waits for a move.
std::string AllLessonGroups()
{
    std::string groups;
    for (int group = 1; group < 100; ++group)
        groups += (group > 1 ? "," : "") + std::to_string(group);
    return groups;
}

// Plays the level to the frame, with its own folder; a run still going at its bound is killed
// (status HUNG).
SRun PlayLevel(const std::string& level, int frames)
{
    TempFolder folder;
    EXPECT_TRUE(KeepLessonsDone(folder, AllLessonGroups()));
    const std::string script = folder.Write("autoplay.txt", AUTOPLAY);
    const int bound = EXIT_SECONDS + frames / 60;
    return RunShippedGrellWithin(folder,
                                 "--headless --offline --seed 1 --level " + level + " --frames " +
                                     std::to_string(frames) + " --input " + script,
                                 bound);
}

// Runs the jobs on the workers, each job once.
void RunAll(size_t count, const std::function<void(size_t)>& job)
{
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned int i = 0; i < WORKERS; ++i)
        workers.emplace_back(
            [&]
            {
                for (size_t index = next++; index < count; index = next++)
                    job(index);
            });
    for (std::thread& worker : workers)
        worker.join();
}

double ChildCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One run that ends at a frame of a level, and the steps it checks there: (kind, moment).
struct SExit
{
    int level = 0;
    std::string file;
    int frame = 0;
    std::vector<std::pair<std::string, const char*>> steps;
    SRun run;
};
} // namespace

TEST(GrellExit, EveryKindOfPlaybackStepEndsTheRunCleanlyAtItsStartMiddleAndEnd)
{
    const auto began = std::chrono::steady_clock::now();
    const double cpuBefore = ChildCpuSeconds();
    const std::vector<std::pair<int, std::string>> levels = ShippedLevels();
    ASSERT_FALSE(levels.empty());
    ASSERT_GT(PlaybackStepKinds::GetCount(), 0);

    // What each level plays, traced to its end.
    std::vector<SRun> traces(levels.size());
    RunAll(levels.size(), [&](size_t i) { traces[i] = PlayLevel(levels[i].second, TRACE_FRAMES); });
    std::vector<std::map<std::string, SSpan>> spans(levels.size());
    for (size_t i = 0; i < levels.size(); ++i)
    {
        EXPECT_EQ(traces[i].status, 0) << "level " << levels[i].first << " traced\n" << traces[i].errors;
        spans[i] = Trace(traces[i].output);
    }

    // Each kind on the first level that plays it, at its start, its middle and its end; kinds
    // alive at the same frame of a level share a run.
    std::map<std::pair<size_t, int>, SExit> byFrame;
    std::vector<std::string> unplayed;
    std::printf("playback step kinds (%d):\n", PlaybackStepKinds::GetCount());
    for (int k = 0; k < PlaybackStepKinds::GetCount(); ++k)
    {
        const std::string kind = PlaybackStepKinds::GetName(k);
        size_t at = 0;
        while (at < levels.size() && spans[at].count(kind) == 0)
            ++at;
        if (at == levels.size())
        {
            unplayed.push_back(kind);
            continue;
        }
        const SSpan span = spans[at].at(kind);
        const int end = span.end != 0 ? span.end : span.start;
        std::printf("  %s: level %d, frames %d to %d%s\n", kind.c_str(), levels[at].first, span.start, end,
                    span.end != 0 ? "" : " (never ended in the trace)");
        const std::pair<const char*, int> moments[] = {
            {"start", span.start}, {"middle", (span.start + end) / 2}, {"end", end}};
        std::set<int> frames;
        for (const std::pair<const char*, int>& moment : moments)
        {
            if (!frames.insert(moment.second).second)
                continue;
            SExit& exit = byFrame[{at, moment.second}];
            exit.level = levels[at].first;
            exit.file = levels[at].second;
            exit.frame = moment.second;
            exit.steps.emplace_back(kind, moment.first);
        }
    }
    for (const std::string& kind : unplayed)
        std::printf("  %s: no shipped level plays it\n", kind.c_str());
    std::vector<SExit> exits;
    for (std::pair<const std::pair<size_t, int>, SExit>& entry : byFrame)
        exits.push_back(entry.second);
    ASSERT_FALSE(exits.empty());
    const double traced = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    RunAll(exits.size(), [&](size_t i) { exits[i].run = PlayLevel(exits[i].file, exits[i].frame); });
    for (const SExit& exit : exits)
    {
        std::string what = "level " + std::to_string(exit.level) + " frame " + std::to_string(exit.frame) + ",";
        for (const std::pair<std::string, const char*>& step : exit.steps)
            what += " " + step.first + " at its " + step.second;
        EXPECT_NE(exit.run.status, HUNG) << what << ": no exit within " << EXIT_SECONDS + exit.frame / 60
                                         << " s; killed\n"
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
                << "level " << exit.level << " frame " << exit.frame << ": " << step.first << " at its " << step.second
                << " did not play as the run ended";
        }
    }

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("exit check: %zu levels traced in %.1f s, %zu exits; %zu runs in %.1f s of wall time, %.1f s of CPU\n",
                levels.size(), traced, exits.size(), levels.size() + exits.size(), wall, ChildCpuSeconds() - cpuBefore);
}
