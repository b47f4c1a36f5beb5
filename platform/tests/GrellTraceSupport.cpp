/*
 * Spreads indexed jobs over threads, totals the CPU time of finished child processes, builds a
 * list of group numbers and turns trace text into spans by name. The functions share no state, so
 * they can be called in any order.
 */
#include "GrellTraceSupport.h"

#include <sys/resource.h>

#include <atomic>
#include <sstream>
#include <thread>
#include <vector>

namespace GrellTraceSupport
{
void RunAll(size_t count, unsigned int workers, const std::function<void(size_t)>& job)
{
    std::atomic<size_t> next{0};
    std::vector<std::thread> threads;
    for (unsigned int i = 0; i < workers; ++i)
        threads.emplace_back(
            [&]
            {
                // The atomic increment gives each index to one thread; a thread stops at its first
                // index of count or more.
                for (size_t index = next++; index < count; index = next++)
                    job(index);
            });
    // The threads hold references to this frame's locals, so all must end before it returns.
    for (std::thread& thread : threads)
        thread.join();
}

double ChildCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

std::string AllLessonGroups()
{
    std::string groups;
    for (int group = 1; group < 100; ++group)
        groups += (group > 1 ? "," : "") + std::to_string(group);
    return groups;
}

std::map<std::string, SSpan> Spans(const std::string& output, const std::string& word)
{
    std::map<std::string, SSpan> spans;
    std::istringstream lines(output);
    std::string first;
    std::string what;
    int frame = 0;
    for (std::string line; std::getline(lines, line);)
    {
        std::istringstream words(line);
        if (!(words >> first >> frame >> what) || first != word)
            continue;
        std::string name;
        // Skipping the leading blanks first keeps only the spaces inside the name.
        std::getline(words >> std::ws, name);
        if (name.empty())
            continue;
        // This adds an entry even for an end without a start, which stays 0, 0.
        SSpan& span = spans[name];
        // Starts at 5 and 9, then ends at 12 and 20, give 5 to 12.
        if (what == "start" && span.start == 0)
            span.start = frame;
        else if (what == "end" && span.start != 0 && span.end == 0)
            span.end = frame;
    }
    return spans;
}
} // namespace GrellTraceSupport
