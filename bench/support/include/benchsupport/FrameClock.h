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
} // namespace FrameClock
