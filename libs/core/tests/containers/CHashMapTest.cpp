/*
 * Pins down the hash map's bucket counts, entry order, lookups and copies, mostly with int keys
 * that are their own hash, so that a test can choose which keys collide. ExpectMatches is the
 * shared judge: it compares a map with a std::map that went through the same changes. Two sequence
 * tests drive both containers side by side, one with hand-picked removals and one with a long
 * pseudo-random run. The Reserve tests also capture the log, since a refused request has to leave
 * one message. The last test covers the variant keyed by string ids.
 */
#include "core/containers/CHashMap.h"

#include "core/containers/CStringIdHashMap.h"
#include "coretest/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
typedef CHashMap<int, int> CIntMap;

// With the key as its own hash, the bucket is the key modulo the bucket count: 1 and 24 meet in
// bucket 1 of 23.
unsigned long Identity(int key) { return static_cast<unsigned long>(key); }

// Lists keys in storage order, which shows where a removal has put the moved entry.
std::vector<int> Keys(const CIntMap& map)
{
    std::vector<int> keys;
    for (const CIntMap::SEntry& entry : map.GetEntries())
        keys.push_back(entry.key);
    return keys;
}

// Every entry is reachable through its chain and no absent key is.
void ExpectMatches(const CIntMap& map, const std::map<int, int>& expected, const std::string& context)
{
    // A failed ASSERT leaves just this helper; the calling test goes on.
    ASSERT_EQ(map.GetSize(), static_cast<int>(expected.size())) << context;
    // The looked-up address has to be that of this very entry, so a key stored twice or a broken
    // chain fails here even if the values agree.
    for (int i = 0; i < map.GetSize(); ++i)
    {
        const CIntMap::SEntry& entry = map.GetEntry(i);
        EXPECT_EQ(map.Get(entry.key), &entry.value) << context << ", entry " << i;
    }
    // With equal sizes and no key stored twice, finding all expected keys also proves that the map
    // holds no others.
    for (const auto& [key, value] : expected)
    {
        const int* found = map.Get(key);
        ASSERT_NE(found, nullptr) << context << ", key " << key;
        EXPECT_EQ(*found, value) << context << ", key " << key;
    }
}
} // namespace

TEST(HashMap, BucketCountIsTheNextPrime)
{
    struct SCase
    {
        int size;
        int buckets;
    };
    // A size that is already prime is kept (2, 283), others are rounded up (20 to 23), and 0 still
    // gives 2 buckets.
    const SCase cases[] = {{0, 2}, {2, 2}, {20, 23}, {283, 283}, {500, 503}, {5000, 5003}};
    for (const SCase& c : cases)
    {
        CIntMap map(Identity, c.size, true);
        EXPECT_EQ(map.GetBucketCount(), c.buckets) << "size " << c.size;
        EXPECT_EQ(map.GetSize(), 0);
    }
}

TEST(HashMap, GrowsBeforeAddingWhenEntriesReachFourFifthsOfTheBuckets)
{
    struct SCase
    {
        int size;
        std::vector<int> bucketsAfterEachAdd;
    };
    // The limit is four fifths of the buckets, rounded down, compared with the entries held before
    // the add. From 2 buckets the limit is 1, so the second add doubles to 4; there it is 3, so
    // the fourth add doubles to 8; there it is 6, so the seventh gives 16. For 23 the limit is 18,
    // so 18 adds fit. Doubling does not look for a prime.
    const SCase cases[] = {
        {0, {2, 4, 4, 8, 8, 8, 16}},
        {5, {5, 5, 5, 5, 10, 10, 10, 10, 20}},
        {23, std::vector<int>(18, 23)},
    };
    for (const SCase& c : cases)
    {
        CIntMap map(Identity, c.size, true);
        for (size_t i = 0; i < c.bucketsAfterEachAdd.size(); ++i)
        {
            map[static_cast<int>(i) * 7] = static_cast<int>(i);
            EXPECT_EQ(map.GetBucketCount(), c.bucketsAfterEachAdd[i]) << "size " << c.size << ", add " << i;
        }
        // Growing keeps insertion order and every key.
        for (size_t i = 0; i < c.bucketsAfterEachAdd.size(); ++i)
        {
            EXPECT_EQ(map.GetEntry(static_cast<int>(i)).key, static_cast<int>(i) * 7);
            EXPECT_EQ(*map.Get(static_cast<int>(i) * 7), static_cast<int>(i));
        }
    }

    // After the first write the single entry already meets the limit of 2 buckets, so a map that
    // checked for growth before looking for the key would grow on the second write.
    CIntMap map(Identity, 0, true);
    map[1] = 1;
    map[1] = 2;
    map[1] = 3;
    EXPECT_EQ(map.GetBucketCount(), 2) << "only a new key can grow the map";
}

TEST(HashMap, WithoutGrowthChainsLengthen)
{
    // The last argument turns growth off; the even and odd keys then form two chains of 50 entries
    // each.
    CIntMap map(Identity, 0, false);
    for (int key = 0; key < 100; ++key)
        map.Set(key, key * 2);
    EXPECT_EQ(map.GetBucketCount(), 2);
    std::map<int, int> expected;
    for (int key = 0; key < 100; ++key)
        expected[key] = key * 2;
    ExpectMatches(map, expected, "100 keys in 2 buckets");
}

TEST(HashMap, LookupsNeverAddExceptThroughIndexing)
{
    CIntMap map(Identity, 23, true);
    EXPECT_EQ(map.Get(1), nullptr);
    EXPECT_FALSE(map.Exists(1));
    EXPECT_FALSE(map.Remove(1));
    EXPECT_EQ(map.GetSize(), 0);

    // Indexing an absent key adds it with a default value, here 0.
    EXPECT_EQ(map[1], 0);
    EXPECT_TRUE(map.Exists(1));
    EXPECT_EQ(map.GetSize(), 1);

    int* stored = map.Set(2, 20);
    EXPECT_EQ(stored, map.Get(2));
    EXPECT_EQ(map.Set(2, 21), stored) << "setting an existing key replaces its value in place";
    EXPECT_EQ(*stored, 21);

    // Different hashes, one bucket.
    map.Set(24, 240);
    // 24 modulo 23 is 1, so both keys sit in one chain and must be told apart by comparing keys,
    // not buckets.
    EXPECT_EQ(*map.Get(1), 0);
    EXPECT_EQ(*map.Get(24), 240);
    EXPECT_EQ(map.GetSize(), 3);

    const CIntMap& constMap = map;
    EXPECT_EQ(*constMap.Get(24), 240);
}

TEST(HashMap, RemovingMovesTheLastEntryIntoTheHole)
{
    // 1, 3 and 5 share one of two buckets.
    CIntMap map(Identity, 0, false);
    map.Set(1, 10);
    map.Set(3, 30);
    map.Set(5, 50);

    // Entries are 1, 3, 5. Key 5 is copied into slot 0, giving 5, 3, and the chain has to lead to
    // its new place.
    EXPECT_TRUE(map.Remove(1));
    EXPECT_EQ(Keys(map), (std::vector<int>{5, 3}));
    ExpectMatches(map, {{3, 30}, {5, 50}}, "first of a chain");

    // Key 3 is now in the last slot, so there is no hole to fill; a second removal finds nothing
    // and reports false.
    EXPECT_TRUE(map.Remove(3));
    EXPECT_EQ(Keys(map), (std::vector<int>{5}));
    EXPECT_FALSE(map.Remove(3));
    ExpectMatches(map, {{5, 50}}, "last entry");
}

TEST(HashMap, InsertAndRemoveSequencesAgreeWithAnOrderedMap)
{
    struct SOp
    {
        bool insert;
        int key;
    };
    struct SCase
    {
        const char* name;
        int size;
        bool autoGrow;
        std::vector<SOp> ops;
    };
    // The keys are picked for their chains. In the first case 2, 4 and 6 share bucket 0 of 2, and
    // removing 2 moves 6 within that chain. In the third, removing 5 from bucket 0 moves 11, which
    // belongs to bucket 1 of 5, so a chain other than the removed key's needs mending. In the
    // last, multiples of 8 collide in 2, 4 and 8 buckets alike, and the map doubles before adding
    // 16 and again before adding 40.
    const SCase cases[] = {
        {"remove head whose chain holds the last entry",
         0,
         false,
         {{true, 2}, {true, 4}, {true, 1}, {true, 6}, {false, 2}, {false, 6}, {false, 4}}},
        {"remove the predecessor of the last entry",
         0,
         false,
         {{true, 1}, {true, 3}, {true, 5}, {true, 7}, {false, 5}, {false, 1}, {true, 9}, {false, 7}}},
        {"last entry's chain in another bucket",
         5,
         false,
         {{true, 0}, {true, 5}, {true, 1}, {true, 6}, {true, 11}, {false, 5}, {false, 0}, {false, 11}}},
        {"remove everything then refill",
         0,
         true,
         {{true, 1}, {true, 2}, {true, 3}, {false, 1}, {false, 2}, {false, 3}, {true, 3}, {true, 1}}},
        {"growth between removals",
         0,
         true,
         {{true, 8}, {true, 16}, {true, 24}, {false, 16}, {true, 32}, {true, 40}, {false, 8}, {true, 48}}},
    };
    for (const SCase& c : cases)
    {
        CIntMap map(Identity, c.size, c.autoGrow);
        std::map<int, int> expected;
        int step = 0;
        for (const SOp& op : c.ops)
        {
            const std::string context = std::string(c.name) + ", step " + std::to_string(step++);
            if (op.insert)
            {
                map.Set(op.key, op.key * 10);
                expected[op.key] = op.key * 10;
            }
            else
            {
                // std::map::erase returns how many entries went, so Remove has to report true
                // exactly when the key was present.
                EXPECT_EQ(map.Remove(op.key), expected.erase(op.key) == 1) << context;
            }
            // Comparing after each step makes the context name the first operation that went
            // wrong.
            ExpectMatches(map, expected, context);
        }
    }
}

TEST(HashMap, LongMixedSequenceAgreesWithAnOrderedMap)
{
    const bool growth[] = {false, true};
    for (bool autoGrow : growth)
    {
        CIntMap map(Identity, 3, autoGrow);
        std::map<int, int> expected;
        // A fixed seed gives the same operations on each run, so a failure can be repeated.
        unsigned int state = 12345;
        for (int step = 0; step < 3000; ++step)
        {
            state = state * 1103515245u + 12345u;
            // Just 97 possible keys over 3000 steps make overwrites and successful removals
            // frequent.
            const int key = static_cast<int>((state >> 16) % 97);
            if ((state >> 8) % 3 != 0)
            {
                map[key] = step;
                expected[key] = step;
            }
            else
            {
                EXPECT_EQ(map.Remove(key), expected.erase(key) == 1);
            }
        }
        ExpectMatches(map, expected, autoGrow ? "growing" : "fixed");
    }
}

TEST(HashMap, ReserveRebuildsIntoExactlyTheAskedBuckets)
{
    CIntMap map(Identity, 5, false);
    for (int key = 0; key < 6; ++key)
        map.Set(key, key);

    LogCapture log;
    // Six entries do not fit a request for five buckets: it is refused with one message and the
    // count stays.
    EXPECT_FALSE(map.Reserve(5));
    EXPECT_EQ(map.GetBucketCount(), 5);
    EXPECT_EQ(log.Messages().size(), 1u);

    // Unlike the constructor, Reserve does not round to a prime; 12 stays 12.
    EXPECT_TRUE(map.Reserve(12));
    EXPECT_EQ(map.GetBucketCount(), 12);
    ExpectMatches(map, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, "after reserve");

    // Shrinking is allowed down to one bucket per entry, here 6.
    EXPECT_TRUE(map.Reserve(6));
    EXPECT_EQ(map.GetBucketCount(), 6);
    ExpectMatches(map, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, "after shrinking");
}

TEST(HashMap, ReserveNeverLeavesNoBuckets)
{
    CIntMap map(Identity, 0, true);
    LogCapture log;
    // Even an empty map refuses these, because a key cannot be assigned to one of zero buckets.
    EXPECT_FALSE(map.Reserve(0));
    EXPECT_FALSE(map.Reserve(-3));
    EXPECT_EQ(map.GetBucketCount(), 2);
    EXPECT_EQ(log.Messages().size(), 2u);
    map[4] = 1;
    EXPECT_TRUE(map.Exists(4));
}

TEST(HashMap, ClearForgetsEveryKey)
{
    CIntMap map(Identity, 7, true);
    for (int key = 0; key < 10; ++key)
        map[key] = key;
    map.Clear();
    EXPECT_EQ(map.GetSize(), 0);
    // A chain left uncut by Clear would still lead to the old entries.
    for (int key = 0; key < 10; ++key)
        EXPECT_FALSE(map.Exists(key));
    map[3] = 33;
    ExpectMatches(map, {{3, 33}}, "after clear");
}

TEST(HashMap, CopiesAreIndependent)
{
    CIntMap source(Identity, 3, true);
    for (int key = 0; key < 5; ++key)
        source[key] = key;

    CIntMap copied(source);
    // The target starts with another bucket count, growth setting and key, all of which the
    // assignment has to replace.
    CIntMap assigned(Identity, 0, false);
    assigned[100] = 1;
    assigned = source;

    // Changing the source after both copies exposes storage that is still shared.
    source.Remove(0);
    source[1] = 11;
    const std::map<int, int> original = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
    ExpectMatches(copied, original, "copy");
    ExpectMatches(assigned, original, "assignment");
    EXPECT_FALSE(assigned.Exists(100));
}

TEST(HashMap, SettingAValueOfTheMapItselfSurvivesGrowth)
{
    CHashMap<int, std::string> map(Identity, 0, true);
    map.Set(1, std::string(40, 'a'));
    // The second key rebuilds the map and moves the entries before the value is copied.
    map.Set(2, *map.Get(1));
    EXPECT_EQ(*map.Get(2), std::string(40, 'a'));
    // Four buckets confirm that the second Set really did rebuild the map while its argument
    // referred to an entry.
    EXPECT_EQ(map.GetBucketCount(), 4);
}

TEST(StringIdHashMap, HashesAnIdByItsValue)
{
    EXPECT_EQ(CStringIdHashMap<int>::HashFunction(CStringId("abc")), 0x6A33DC51ul);
    EXPECT_EQ(CStringIdHashMap<int>::HashFunction(CStringId()), 0ul);

    CStringIdHashMap<int> map(5, true);
    EXPECT_EQ(map.GetBucketCount(), 5);
    const char* names[] = {"scene", "layout", "atlas", "font", "music", "sound", "effect"};
    // Seven names start in 5 buckets with a limit of 4, so the fifth add grows the map and the
    // lookups below run on rebuilt chains.
    for (int i = 0; i < 7; ++i)
        map.Set(CStringId(names[i]), i);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(*map.Get(CStringId(names[i])), i) << names[i];
    EXPECT_EQ(map.Get(CStringId("missing")), nullptr);
    EXPECT_EQ(map[CStringId("font")], 3) << "a literal id finds a run-time one";

    // This constructor takes the hash function explicitly; the size is still rounded up, 20 to 23.
    CStringIdHashMap<int> withHash(CStringIdHashMap<int>::HashFunction, 20, false);
    EXPECT_EQ(withHash.GetBucketCount(), 23);
}
