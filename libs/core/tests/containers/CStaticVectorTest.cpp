/*
 * Checks that a fixed-capacity vector keeps its elements inside the object while they fit, and
 * moves them to the heap with one log message when they do not. UsesInlineStorage tells the two
 * states apart by address, and Contents compares the elements. Most tests start from MakeFull,
 * whose four elements fill the inline array, so one more element forces the move. The array
 * variant, which holds all its elements from the start, gets the same storage and copy checks.
 */
#include "core/containers/CStaticVector.h"

#include "core/containers/CStaticArray.h"
#include "core/containers/CVector.h"
#include "coretest/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Whether the container's elements live inside the object itself.
template <typename C>
bool UsesInlineStorage(const C& container)
{
    // Compared as char pointers, the data address falls within the object's own bytes only for
    // inline storage; a heap block lies outside.
    const char* data = reinterpret_cast<const char*>(container.GetData());
    const char* object = reinterpret_cast<const char*>(&container);
    return data >= object && data < object + sizeof(C);
}

template <typename C>
std::vector<int> Contents(const C& c)
{
    return std::vector<int>(c.begin(), c.end());
}

typedef CStaticVector<int, 4> CVector4;

// Returned by value, so the result must refer to its own inline array and not to that of the
// local.
CVector4 MakeFull()
{
    CVector4 v;
    for (int i = 1; i <= 4; ++i)
        v.PushBack(i);
    return v;
}
} // namespace

TEST(StaticVector, StartsEmptyOverItsOwnInlineArray)
{
    CVector4 v;
    EXPECT_TRUE(UsesInlineStorage(v));
    EXPECT_EQ(v.GetCapacity(), 4);
    EXPECT_EQ(v.GetSize(), 0);

    CVector4 full = MakeFull();
    EXPECT_TRUE(UsesInlineStorage(full));
    EXPECT_EQ(Contents(full), (std::vector<int>{1, 2, 3, 4}));
}

TEST(StaticVector, CopiesFillTheirOwnInlineArray)
{
    const CVector4 source = MakeFull();

    CVector4 copied(source);
    EXPECT_TRUE(UsesInlineStorage(copied));
    // A copy that took over the source's pointer would show the right contents yet fail here.
    EXPECT_NE(copied.GetData(), source.GetData());
    EXPECT_EQ(Contents(copied), (std::vector<int>{1, 2, 3, 4}));

    CVector4 assigned;
    assigned.PushBack(9);
    assigned = source;
    EXPECT_TRUE(UsesInlineStorage(assigned));
    EXPECT_EQ(Contents(assigned), (std::vector<int>{1, 2, 3, 4}));

    // The source has capacity 16 but two elements. Its size decides whether it fits, so the target
    // stays inline with capacity 4.
    CVector<int> heap(16);
    heap.PushBack(5);
    heap.PushBack(6);
    assigned = heap;
    EXPECT_TRUE(UsesInlineStorage(assigned));
    EXPECT_EQ(assigned.GetCapacity(), 4);
    EXPECT_EQ(Contents(assigned), (std::vector<int>{5, 6}));

    // A plain vector has no inline array, so it must not keep pointing into the source object.
    CVector<int> fromStatic(source);
    EXPECT_FALSE(UsesInlineStorage(fromStatic));
    EXPECT_EQ(Contents(fromStatic), (std::vector<int>{1, 2, 3, 4}));
}

// Holding more than N elements is a caller's mistake; it must neither release the inline array
// nor write past it, and no element may be lost.
TEST(StaticVector, OutgrowingTheInlineArrayMovesToTheHeap)
{
    struct SCase
    {
        const char* name;
        void (*grow)(CVector4&);
        std::vector<int> expected;
    };
    // Each case leaves the four inline slots by another route. Reserve(6) moves storage without
    // adding elements, and Resize(6) fills the two new places with 0.
    const SCase cases[] = {
        {"push", [](CVector4& v) { v.PushBack(5); }, {1, 2, 3, 4, 5}},
        {"insert", [](CVector4& v) { v.Insert(0, 0); }, {0, 1, 2, 3, 4}},
        {"reserve", [](CVector4& v) { v.Reserve(6); }, {1, 2, 3, 4}},
        {"resize", [](CVector4& v) { v.Resize(6); }, {1, 2, 3, 4, 0, 0}},
        {"assign",
         [](CVector4& v)
         {
             CVector<int> larger;
             for (int i = 7; i < 13; ++i)
                 larger.PushBack(i);
             v = larger;
         },
         {7, 8, 9, 10, 11, 12}},
    };
    for (const SCase& c : cases)
    {
        // Capturing starts before the vector is built, so a message from merely filling it to four
        // would break the count of one.
        LogCapture log;
        CVector4 v = MakeFull();
        c.grow(v);
        EXPECT_FALSE(UsesInlineStorage(v)) << c.name;
        EXPECT_EQ(Contents(v), c.expected) << c.name;
        EXPECT_EQ(log.Messages().size(), 1u) << c.name;

        // The heap storage is the vector's own now: it grows, copies and is released normally.
        v.PushBack(99);
        EXPECT_EQ(v[v.GetSize() - 1], 99) << c.name;
        // The copy has at least five elements itself, so it cannot fit its inline array either.
        CVector4 copy(v);
        EXPECT_EQ(Contents(copy), Contents(v)) << c.name;
        CVector4 small;
        small.PushBack(1);
        v = small;
        EXPECT_EQ(Contents(v), (std::vector<int>{1})) << c.name;
    }
}

TEST(StaticVector, StaysQuietWithinItsCapacity)
{
    LogCapture log;
    // The sequence reaches the limit without passing it: 1 to 4, then 2, 3, 4, then four again
    // after the insert, and both Resize(4) and Reserve(4) ask for exactly the inline capacity.
    CVector4 v = MakeFull();
    v.RemoveElement(0);
    v.Insert(0, 1);
    v.Resize(2);
    v.Resize(4);
    v.Reserve(4);
    EXPECT_TRUE(UsesInlineStorage(v));
    EXPECT_TRUE(log.Messages().empty());
}

TEST(StaticArray, HoldsNDefaultElementsInline)
{
    CStaticArray<int, 8> a;
    EXPECT_TRUE(UsesInlineStorage(a));
    EXPECT_EQ(a.GetSize(), 8);
    EXPECT_EQ(a.GetCapacity(), 8);
    EXPECT_EQ(Contents(a), std::vector<int>(8, 0));

    CStaticArray<char, 16> buffer;
    EXPECT_EQ(buffer.GetSize(), 16);
    // The first and last characters are checked so that a partly cleared buffer is noticed.
    EXPECT_EQ(buffer.GetData()[0], '\0');
    EXPECT_EQ(buffer.GetData()[15], '\0');
}

TEST(StaticArray, CopiesFillTheirOwnInlineArray)
{
    CStaticArray<int, 3> source;
    source[0] = 4;
    source[2] = 6;

    CStaticArray<int, 3> copied(source);
    EXPECT_TRUE(UsesInlineStorage(copied));
    EXPECT_EQ(Contents(copied), (std::vector<int>{4, 0, 6}));

    CStaticArray<int, 3> assigned;
    assigned = source;
    // Changed after both copies, so the 0 in the middle of each shows that they do not share
    // storage.
    source[1] = 5;
    EXPECT_TRUE(UsesInlineStorage(assigned));
    EXPECT_EQ(Contents(assigned), (std::vector<int>{4, 0, 6}));
}
