#include "benchsupport/CountingAllocator.h"
#include "vedozorari-common/items/ItemType.h"

#include <benchmark/benchmark.h>

namespace
{
// One name and one category lookup per call, over the game's range and the numbers around it
// (named and unnamed alike); reports the allocations per call, which must be 0.
void BM_ItemTypeNameAndCategory(benchmark::State& state)
{
    const int first = 5990;
    const int count = 740;
    int itemType = first;
    size_t length = 0;
    const long long before = CountedAllocations();
    for (auto _ : state)
    {
        const char* name = Vedozorari::getNameFromItemType(itemType);
        const char* category = Vedozorari::getItemCategoryNameFromItemType(itemType);
        benchmark::DoNotOptimize(name);
        benchmark::DoNotOptimize(category);
        length += name[0] != '\0' ? 1 : 0;
        itemType = itemType + 1 < first + count ? itemType + 1 : first;
    }
    benchmark::DoNotOptimize(length);
    state.counters["allocations/call"] =
        static_cast<double>(CountedAllocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ItemTypeNameAndCategory)->Unit(benchmark::kNanosecond);

void BM_CurrencyCode(benchmark::State& state)
{
    int currency = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(
            Vedozorari::getCurrencyCodeFromVirtualCurrency(static_cast<Vedozorari::VirtualCurrency>(currency)));
        currency = (currency + 1) & 3;
    }
}
BENCHMARK(BM_CurrencyCode)->Unit(benchmark::kNanosecond);
} // namespace
