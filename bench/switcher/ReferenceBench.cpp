// The yardstick for the board's figures: a plain resolver on an 8 × 8 array of colours, with
// none of the library's generality. A move swaps a possible swap, removes runs of three or
// more, lets the pieces fall, refills from a seeded generator until nothing matches, and then
// lists every possible swap, as the library does after each move. Reported as moves per second
// in the same run as the library's benchmarks, so that their figures read as ratios to it.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

namespace
{
const int SIZE = 8;
const int COLOURS = 5;

class ReferenceBoard
{
public:
    explicit ReferenceBoard(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1)
    {
        for (uint8_t& cell : cells)
            cell = NextColour();
        Resolve();
        ListSwaps();
    }

    // Plays the possible swap the generator picks; false when there was none to play.
    bool PlayMove()
    {
        if (swaps.empty())
            return false;
        const SSwap swap = swaps[Below(static_cast<unsigned int>(swaps.size()))];
        Exchange(swap.first, swap.second);
        Resolve();
        ListSwaps();
        return true;
    }

    int GetNumberOfSwaps() const { return static_cast<int>(swaps.size()); }

private:
    struct SSwap
    {
        int first;
        int second;
    };

    unsigned int Below(unsigned int n)
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<unsigned int>(state % n);
    }
    uint8_t NextColour() { return static_cast<uint8_t>(1 + Below(COLOURS)); }
    uint8_t At(int column, int row) const { return cells[row * SIZE + column]; }
    void Exchange(int first, int second)
    {
        const uint8_t kept = cells[first];
        cells[first] = cells[second];
        cells[second] = kept;
    }

    // Marks every cell in a run of three or more; whether there was one.
    bool MarkRuns()
    {
        bool any = false;
        marked.fill(false);
        for (int row = 0; row < SIZE; ++row)
        {
            for (int column = 0; column + 2 < SIZE; ++column)
            {
                const uint8_t colour = At(column, row);
                if (colour != 0 && At(column + 1, row) == colour && At(column + 2, row) == colour)
                {
                    marked[row * SIZE + column] = marked[row * SIZE + column + 1] = marked[row * SIZE + column + 2] =
                        true;
                    any = true;
                }
            }
        }
        for (int column = 0; column < SIZE; ++column)
        {
            for (int row = 0; row + 2 < SIZE; ++row)
            {
                const uint8_t colour = At(column, row);
                if (colour != 0 && At(column, row + 1) == colour && At(column, row + 2) == colour)
                {
                    marked[row * SIZE + column] = marked[(row + 1) * SIZE + column] =
                        marked[(row + 2) * SIZE + column] = true;
                    any = true;
                }
            }
        }
        return any;
    }

    // Removes runs, lets each column fall and refills it from the top until nothing matches.
    void Resolve()
    {
        while (MarkRuns())
        {
            for (int column = 0; column < SIZE; ++column)
            {
                int to = SIZE - 1;
                for (int row = SIZE - 1; row >= 0; --row)
                {
                    if (!marked[row * SIZE + column])
                        cells[to-- * SIZE + column] = cells[row * SIZE + column];
                }
                for (; to >= 0; --to)
                    cells[to * SIZE + column] = NextColour();
            }
        }
    }

    // Whether the colour at the cell has two alike beside it in a line.
    bool HasRunThrough(int column, int row) const
    {
        const uint8_t colour = At(column, row);
        int alike = 0;
        for (int left = column - 1; left >= 0 && At(left, row) == colour; --left)
            ++alike;
        for (int right = column + 1; right < SIZE && At(right, row) == colour; ++right)
            ++alike;
        if (alike >= 2)
            return true;
        alike = 0;
        for (int up = row - 1; up >= 0 && At(column, up) == colour; --up)
            ++alike;
        for (int down = row + 1; down < SIZE && At(column, down) == colour; ++down)
            ++alike;
        return alike >= 2;
    }

    void ListSwaps()
    {
        swaps.clear();
        for (int row = 0; row < SIZE; ++row)
        {
            for (int column = 0; column < SIZE; ++column)
            {
                const int here = row * SIZE + column;
                const int neighbours[2] = {column + 1 < SIZE ? here + 1 : -1, row + 1 < SIZE ? here + SIZE : -1};
                for (int there : neighbours)
                {
                    if (there < 0)
                        continue;
                    Exchange(here, there);
                    const bool matches = HasRunThrough(column, row) || HasRunThrough(there % SIZE, there / SIZE);
                    Exchange(here, there);
                    if (matches)
                        swaps.push_back(SSwap{here, there});
                }
            }
        }
    }

    uint64_t state;
    std::array<uint8_t, SIZE * SIZE> cells{};
    std::array<bool, SIZE * SIZE> marked{};
    std::vector<SSwap> swaps;
};

void ReferenceArrayMoves(benchmark::State& state)
{
    uint64_t seed = 1;
    ReferenceBoard board(seed);
    for (auto _ : state)
    {
        if (!board.PlayMove())
        {
            state.PauseTiming();
            board = ReferenceBoard(++seed);
            state.ResumeTiming();
            board.PlayMove();
        }
        benchmark::DoNotOptimize(board.GetNumberOfSwaps());
    }
    state.counters["moves"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(ReferenceArrayMoves)->Unit(benchmark::kMicrosecond);
} // namespace
