/*
 * Checks the growable vector's capacity rules, element order and copying, and with short tests the
 * fixed-size array and the pair. Exact capacities are part of what is expected, as are the
 * contents of slots past the end: cutting, removing and clearing leave old elements in place until
 * something overwrites them. PushBackKept builds on that by handing such a slot back unchanged.
 * Make creates a vector with a chosen capacity, which decides whether the next operation has to
 * reallocate.
 */
#include "core/containers/CVector.h"

#include "core/containers/CArray.h"
#include "core/containers/CPair.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Callers pass a capacity of at least the number of values, so filling does not grow the vector
// and the capacity stays as asked.
CVector<int> Make(const std::vector<int>& values, int capacity)
{
    CVector<int> v(capacity);
    for (int value : values)
        v.PushBack(value);
    return v;
}

std::vector<int> Contents(const CVector<int>& v) { return std::vector<int>(v.begin(), v.end()); }
} // namespace

TEST(Vector, ConstructionGivesStorageWithoutElements)
{
    CVector<int> none;
    EXPECT_EQ(none.GetData(), nullptr);
    EXPECT_EQ(none.GetCapacity(), 0);
    EXPECT_EQ(none.GetSize(), 0);

    CVector<int> five(5);
    EXPECT_EQ(five.GetCapacity(), 5);
    EXPECT_EQ(five.GetSize(), 0);

    // An explicit capacity of 0 allocates nothing, like the default constructor.
    CVector<int> zero(0);
    EXPECT_EQ(zero.GetData(), nullptr);
    EXPECT_EQ(zero.GetCapacity(), 0);
}

TEST(Vector, GrowsToSixteenThenDoubles)
{
    struct SCase
    {
        int initialCapacity;
        int pushes;
        int expectedCapacity;
    };
    // An empty vector jumps to 16 and then doubles: push 17 gives 32, push 33 gives 64. A given
    // capacity is doubled as it is, so 5 becomes 10 at the sixth push and 20 at the eleventh.
    const SCase cases[] = {
        {0, 1, 16}, {0, 16, 16}, {0, 17, 32}, {0, 33, 64}, {5, 5, 5}, {5, 6, 10}, {5, 11, 20}, {1, 2, 2},
    };
    for (const SCase& c : cases)
    {
        CVector<int> v(c.initialCapacity);
        // PushBack returns the index of the new element.
        for (int i = 0; i < c.pushes; ++i)
            EXPECT_EQ(v.PushBack(i * 3), i);
        EXPECT_EQ(v.GetCapacity(), c.expectedCapacity) << c.initialCapacity << " + " << c.pushes;
        ASSERT_EQ(v.GetSize(), c.pushes);
        for (int i = 0; i < c.pushes; ++i)
            EXPECT_EQ(v[i], i * 3);
    }
}

TEST(Vector, ReserveTakesExactlyTheAskedCapacity)
{
    CVector<int> v = Make({1, 2, 3}, 4);
    // A request below the current capacity changes nothing; Reserve does not shrink.
    v.Reserve(2);
    EXPECT_EQ(v.GetCapacity(), 4);
    v.Reserve(7);
    EXPECT_EQ(v.GetCapacity(), 7);
    EXPECT_EQ(Contents(v), (std::vector<int>{1, 2, 3}));
}

TEST(Vector, ResizeCutsWithoutDestroyingAndGrowsWithDefaults)
{
    CVector<int> v = Make({1, 2, 3, 4}, 8);
    v.Resize(2);
    EXPECT_EQ(v.GetCapacity(), 8);
    EXPECT_EQ(Contents(v), (std::vector<int>{1, 2}));
    EXPECT_EQ(v.GetData()[2], 3) << "cut elements stay in their slots";

    // Slots 2 and 3 still hold the cut 3 and 4, so growing within the capacity has to overwrite
    // them with defaults.
    v.Resize(4);
    EXPECT_EQ(Contents(v), (std::vector<int>{1, 2, 0, 0}));

    // Resize takes exactly the 10 asked for, where doubling 8 would give 16.
    v.Resize(10);
    EXPECT_EQ(v.GetCapacity(), 10);
    EXPECT_EQ(Contents(v), (std::vector<int>{1, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Vector, RemovalKeepsOrderOrMovesTheLast)
{
    enum EOp
    {
        REMOVE,
        REMOVE_REPLACE_WITH_LAST
    };
    struct SCase
    {
        EOp op;
        int index;
        std::vector<int> expected;
        // What slot 2 holds after the removal. Elements are copied down and the last slot is not
        // reset, so 30 remains there in all cases.
        int pastEnd;
    };
    const SCase cases[] = {
        {REMOVE, 0, {20, 30}, 30},
        {REMOVE, 1, {10, 30}, 30},
        {REMOVE, 2, {10, 20}, 30},
        {REMOVE_REPLACE_WITH_LAST, 0, {30, 20}, 30},
        {REMOVE_REPLACE_WITH_LAST, 1, {10, 30}, 30},
        {REMOVE_REPLACE_WITH_LAST, 2, {10, 20}, 30},
    };
    for (const SCase& c : cases)
    {
        CVector<int> v = Make({10, 20, 30}, 3);
        if (c.op == REMOVE)
            v.RemoveElement(c.index);
        else
            v.RemoveElementReplaceWithLast(c.index);
        EXPECT_EQ(Contents(v), c.expected) << c.op << " at " << c.index;
        // Reads past the size but within the capacity of 3.
        EXPECT_EQ(v.GetData()[2], c.pastEnd);
    }
}

TEST(Vector, RemovedSlotKeepsItsElementUntilOverwritten)
{
    // The shared pointer's count shows when the vector lets go of an element: one reference is
    // held here, the other in the slot.
    std::shared_ptr<int> last = std::make_shared<int>(3);
    CVector<std::shared_ptr<int>> v;
    v.PushBack(std::make_shared<int>(1));
    v.PushBack(last);
    EXPECT_EQ(last.use_count(), 2);

    v.RemoveElement(1);
    EXPECT_EQ(last.use_count(), 2) << "the vacated slot still holds its reference";
    // Overwriting slot 1 releases the old reference, which brings the count down to 1.
    v.PushBack(std::make_shared<int>(4));
    EXPECT_EQ(last.use_count(), 1);
}

TEST(Vector, InsertShiftsUpAndGrowsWhenFull)
{
    struct SCase
    {
        int capacity;
        int index;
        std::vector<int> expected;
        int expectedCapacity;
    };
    // Capacity 4 is full and doubles to 8, while 6 has room and stays. Index 4 equals the size, so
    // that insert appends.
    const SCase cases[] = {
        {4, 0, {9, 1, 2, 3, 4}, 8}, {4, 2, {1, 2, 9, 3, 4}, 8}, {4, 4, {1, 2, 3, 4, 9}, 8},
        {6, 0, {9, 1, 2, 3, 4}, 6}, {6, 3, {1, 2, 3, 9, 4}, 6},
    };
    for (const SCase& c : cases)
    {
        CVector<int> v = Make({1, 2, 3, 4}, c.capacity);
        v.Insert(c.index, 9);
        EXPECT_EQ(Contents(v), c.expected) << "capacity " << c.capacity << " at " << c.index;
        EXPECT_EQ(v.GetCapacity(), c.expectedCapacity);
    }
}

TEST(Vector, AddingAnElementOfItselfCopiesTheRightValue)
{
    CVector<int> pushed = Make({1, 2, 3, 4}, 4);
    // The vector is full, so the argument refers to storage that the growth replaces.
    pushed.PushBack(pushed[0]);
    EXPECT_EQ(Contents(pushed), (std::vector<int>{1, 2, 3, 4, 1}));

    struct SCase
    {
        int capacity;
        int index;
        int from;
        std::vector<int> expected;
    };
    // The argument is a reference into the vector. In the second case it refers to slot 1, holding
    // 2; shifting up puts 1 there, so a value read after the shift would be wrong. In the third,
    // slot 3 changes from 4 to 3 the same way.
    const SCase cases[] = {
        {4, 0, 1, {2, 1, 2, 3, 4}}, // grows first
        {8, 0, 1, {2, 1, 2, 3, 4}}, // shifts the source
        {8, 1, 3, {1, 4, 2, 3, 4}},
    };
    for (const SCase& c : cases)
    {
        CVector<int> v = Make({1, 2, 3, 4}, c.capacity);
        v.Insert(c.index, v[c.from]);
        EXPECT_EQ(Contents(v), c.expected) << "capacity " << c.capacity;
    }
}

TEST(Vector, CopiesAreIndependentAndKeepTheSourceCapacity)
{
    CVector<int> source = Make({1, 2, 3}, 10);

    CVector<int> copied(source);
    EXPECT_EQ(copied.GetCapacity(), 10);
    EXPECT_EQ(Contents(copied), (std::vector<int>{1, 2, 3}));

    // The target has more elements but less capacity than the source; both must be taken from the
    // source.
    CVector<int> assigned = Make({7, 7, 7, 7, 7}, 5);
    assigned = source;
    EXPECT_EQ(assigned.GetCapacity(), 10);
    EXPECT_EQ(Contents(assigned), (std::vector<int>{1, 2, 3}));

    source[0] = 100;
    EXPECT_EQ(copied[0], 1);
    EXPECT_EQ(assigned[0], 1);

    // Releasing the old storage before copying would lose the elements when source and target are
    // the same object.
    CVector<int>& alias = assigned;
    assigned = alias;
    EXPECT_EQ(Contents(assigned), (std::vector<int>{1, 2, 3}));

    // Assigning an empty vector gives up the storage, unlike Clear, which keeps it.
    CVector<int> empty;
    assigned = empty;
    EXPECT_EQ(assigned.GetData(), nullptr);
    EXPECT_EQ(assigned.GetCapacity(), 0);
    EXPECT_EQ(assigned.GetSize(), 0);
    CVector<int> copyOfEmpty(empty);
    EXPECT_EQ(copyOfEmpty.GetData(), nullptr);
}

TEST(Vector, ClearKeepsStorage)
{
    CVector<int> v = Make({1, 2}, 4);
    v.Clear();
    EXPECT_EQ(v.GetSize(), 0);
    EXPECT_EQ(v.GetCapacity(), 4);
    EXPECT_EQ(v.begin(), v.end());
}

TEST(Vector, PushBackKeptReusesTheSlotPastTheEnd)
{
    CVector<CVector<int>> lists;
    lists.PushBack(Make({1, 2, 3}, 3));
    // The inner vector's address is noted so that the test can tell reused storage from a fresh
    // allocation with equal contents.
    const int* storage = lists[0].GetData();
    lists.Clear();
    // The cleared slot comes back as it was, its storage included.
    CVector<int>& kept = lists.PushBackKept();
    EXPECT_EQ(lists.GetSize(), 1);
    EXPECT_EQ(kept.GetData(), storage);
    EXPECT_EQ(Contents(kept), (std::vector<int>{1, 2, 3}));

    // A full vector grows, and the new slot is a default.
    CVector<int> full = Make({4, 5}, 2);
    // PushBackKept returns a reference to the new element, so the caller can set it directly.
    // Capacity goes from 2 to 4.
    full.PushBackKept() = 6;
    EXPECT_EQ(Contents(full), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(full.GetCapacity(), 4);
    // Slot 3 came with the growth and was not used before, so it holds the default.
    EXPECT_EQ(full.PushBackKept(), 0);
}

TEST(Array, HoldsItsElementsFromConstruction)
{
    CArray<int> a(6);
    EXPECT_EQ(a.GetSize(), 6);
    EXPECT_EQ(a.GetCapacity(), 6);
    // The elements count as present straight away, unlike those of a vector built with a capacity.
    for (int value : a)
        EXPECT_EQ(value, 0);

    a[5] = 4;
    CArray<int> copy(a);
    EXPECT_EQ(copy.GetSize(), 6);
    EXPECT_EQ(copy[5], 4);
}

TEST(Pair, CopiesBothFields)
{
    CVector<CPair<int, const char*>> pairs;
    pairs.PushBack(CPair<int, const char*>{1, "one"});
    CVector<CPair<int, const char*>> copy(pairs);
    EXPECT_EQ(copy[0].first, 1);
    EXPECT_STREQ(copy[0].second, "one");
}
