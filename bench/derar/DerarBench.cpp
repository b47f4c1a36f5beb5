#include "derar/starlevel/StarLevelRules.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// A cached toplist of 100 friends (0 sorted highest first, 1 lowest first, 2 all equal) and
// the player's new score sorted in and the file text written, as after every level update.
void BM_ToplistUpdateAndEncode(benchmark::State& state)
{
    CVector<Derar::AppToplistEntryDto> entries;
    for (int i = 0; i < 100; ++i)
    {
        const long long value = state.range(0) == 0 ? 10000 - i * 10 : state.range(0) == 1 ? i * 10 : 500;
        entries.PushBack(Derar::AppToplistEntryDto(i + 1, value));
    }
    const Derar::AppToplistDto cached(entries);
    CVector<long long> overtaken;
    size_t length = 0;
    for (auto _ : state)
    {
        const Derar::AppToplistDto updated = Derar::StarLevelRules::UpdatePlayerEntry(cached, 999, 505, overtaken);
        const std::string text = Derar::StarLevelRules::WriteToplist(updated);
        length += text.size();
    }
    benchmark::DoNotOptimize(length);
}
BENCHMARK(BM_ToplistUpdateAndEncode)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
} // namespace
