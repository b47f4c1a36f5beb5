/*
 * Checks the prime table and the search for the next larger prime against plain trial division
 * written here, so the expected values do not come from the code under test. Requests beyond what
 * the table can prove have to fall back to its last prime, 2069.
 */
#include "core/containers/CPrimeNumbers.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
bool IsPrime(unsigned int n)
{
    if (n < 2)
        return false;
    // A composite number has a divisor no larger than its root, so the search can stop there.
    for (unsigned int d = 2; d * d <= n; ++d)
    {
        if (n % d == 0)
            return false;
    }
    return true;
}

unsigned int NextPrime(unsigned int n)
{
    while (!IsPrime(n))
        ++n;
    return n;
}
} // namespace

TEST(PrimeNumbers, TableHoldsEveryPrimeUpTo2069)
{
    std::vector<unsigned int> expected;
    for (unsigned int n = 0; n <= 2069; ++n)
    {
        if (IsPrime(n))
            expected.push_back(n);
    }
    // Equal counts are asserted first so that the loop cannot index past expected.
    ASSERT_EQ(expected.size(), static_cast<size_t>(CPrimeNumbers::PRIME_COUNT));
    for (int i = 0; i < CPrimeNumbers::PRIME_COUNT; ++i)
        EXPECT_EQ(CPrimeNumbers::PRIMES[i], expected[i]) << "index " << i;
}

TEST(PrimeNumbers, LargerPrimeFixedValues)
{
    struct SCase
    {
        unsigned int n;
        unsigned int expected;
    };
    const SCase cases[] = {
        {0, 2},
        {1, 2},
        {2, 2},
        {3, 3},
        {100, 101},
        {2069, 2069},
        {2070, 2081},
        {1000000, 1000003},
        {4280700, 4280741},
        {4280747, 4280747}, // the last prime the table can prove
        {4280748, 2069},    // no provable prime is left below 2069 squared
        {4280760, 2069},
        {4280761, 2069},
        {5000000, 2069},
        {0xFFFFFFFEu, 2069},
        {0xFFFFFFFFu, 2069},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CPrimeNumbers::GetLargerPrime(c.n), c.expected) << "n = " << c.n;
}

TEST(PrimeNumbers, LargerPrimeIsTheSmallestPrimeNotBelowN)
{
    struct SRange
    {
        unsigned int from;
        unsigned int to;
    };
    // The first range crosses the end of the table at 2069; the second stops at 4280747, since
    // above it the fallback no longer equals NextPrime.
    const SRange ranges[] = {
        {0, 6000},
        {4279000, 4280747},
    };
    for (const SRange& r : ranges)
    {
        for (unsigned int n = r.from; n <= r.to; ++n)
            ASSERT_EQ(CPrimeNumbers::GetLargerPrime(n), NextPrime(n)) << "n = " << n;
    }
}
