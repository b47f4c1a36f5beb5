/*
 * Reads CPU clocks around each frame, keeps the differences in two parallel lists, and turns them
 * into benchmark counters in milliseconds.
 */
#include "benchsupport/FrameClock.h"

#include <sys/resource.h>

#include <algorithm>
#include <ctime>
#include <numeric>

namespace FrameClock
{
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double ProcessSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const timeval& user = usage.ru_utime;
    const timeval& system = usage.ru_stime;
    // The summed microseconds may pass one million; converting to double carries them over.
    return static_cast<double>(user.tv_sec + system.tv_sec) + static_cast<double>(user.tv_usec + system.tv_usec) * 1e-6;
}

void Report(benchmark::State& state, std::vector<double> frames, const std::string& prefix)
{
    if (frames.empty())
        return;
    // Puts the slowest frames last for the picks by index below; the list is a by-value copy, so
    // the caller's order stays.
    std::sort(frames.begin(), frames.end());
    // 250 frames give 247.5, cut to index 247, the third slowest.
    const size_t p99 = std::min(frames.size() - 1, static_cast<size_t>(static_cast<double>(frames.size()) * 0.99));
    state.counters[prefix + "p99_ms"] = frames[p99] * 1000.0;
    // An even count takes the upper middle, index 2 of 4, without averaging.
    state.counters[prefix + "median_ms"] = frames[frames.size() / 2] * 1000.0;
    state.counters[prefix + "mean_ms"] =
        std::accumulate(frames.begin(), frames.end(), 0.0) / static_cast<double>(frames.size()) * 1000.0;
}

namespace
{
double MeanMs(const std::vector<double>& frames)
{
    return frames.empty()
               ? 0.0
               : std::accumulate(frames.begin(), frames.end(), 0.0) * 1000.0 / static_cast<double>(frames.size());
}
} // namespace

CFrameTimes::CFrameTimes()
{
    thread.reserve(20000);
    process.reserve(20000);
}

void CFrameTimes::Start()
{
    threadStart = ThreadSeconds();
    processStart = ProcessSeconds();
}

void CFrameTimes::Stop()
{
    thread.push_back(ThreadSeconds() - threadStart);
    process.push_back(ProcessSeconds() - processStart);
}

void CFrameTimes::Report(benchmark::State& state) const
{
    // The qualifier is needed: inside the class, plain Report finds the member, which hides the
    // free function.
    FrameClock::Report(state, thread, "");
    FrameClock::Report(state, process, "process_");
}

double CFrameTimes::ThreadMeanMs() const { return MeanMs(thread); }

double CFrameTimes::ProcessMeanMs() const { return MeanMs(process); }
} // namespace FrameClock
