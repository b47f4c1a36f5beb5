// Helpers for the whole-game checks planned from a run's own trace: the runs side by side, the
// spans of what a trace names, and the state every such run starts from.
#pragma once

#include "coretest/TempFolder.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace GrellTraceSupport
{
// Runs the jobs on that many threads, each job once.
void RunAll(size_t count, unsigned int workers, const std::function<void(size_t)>& job);

// CPU seconds of the children waited for so far.
double ChildCpuSeconds();

// Every lesson group kept as done: a lesson holds the board for its own tap, and a run that plays
// by itself swipes only while the board waits for a move.
std::string AllLessonGroups();

// The first start of a thing in a trace, and its first end after that (0: none).
struct SSpan
{
    int start = 0;
    int end = 0;
};

// The spans of the lines "WORD FRAME start|end NAME", by NAME (the rest of the line): "step" for
// the playback steps, "delay" for the delays ("SCREEN WHAT").
std::map<std::string, SSpan> Spans(const std::string& output, const std::string& word);
} // namespace GrellTraceSupport
