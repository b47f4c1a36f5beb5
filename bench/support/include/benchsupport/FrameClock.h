#pragma once
// CPU clocks for frame benchmarks, and the report of a run's frame times. The software
// rasteriser draws on threads of its own, so a frame's cost is the whole process's CPU time
// (user and system of every thread), of which the game thread's is a share.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace FrameClock
{
// CPU seconds spent by the calling thread.
double ThreadSeconds();
// CPU seconds spent by every thread of the process, user and system.
double ProcessSeconds();
// Counters PREFIXmedian_ms, PREFIXp99_ms and PREFIXmean_ms of the frame times in seconds.
void Report(benchmark::State& state, std::vector<double> frames, const std::string& prefix);

// Each timed frame's CPU time on the calling thread and over the whole process.
class CFrameTimes
{
public:
    // Room for 20,000 frames, so that keeping a frame's times allocates nothing.
    CFrameTimes();

    // Before the frame.
    void Start();
    // After it: keeps the frame's times.
    void Stop();

    // The thread's counters unprefixed and the process's prefixed "process_" (see Report).
    void Report(benchmark::State& state) const;
    size_t Count() const { return thread.size(); }
    // The mean of the kept frames in milliseconds; 0 without any.
    double ThreadMeanMs() const;
    double ProcessMeanMs() const;

private:
    double threadStart = 0.0;
    double processStart = 0.0;
    std::vector<double> thread;
    std::vector<double> process;
};
} // namespace FrameClock
