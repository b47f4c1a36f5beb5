/*
 * Checks a reference-counted pointer and a single-owner one by counting destructor runs. Tracked
 * objects add to an int that the test declares before the pointers, so it is still alive when the
 * last owner goes. A count of 1 then means deleted once, 0 a leak and 2 a double deletion. The
 * types differ in what makes deletion hard: no virtual destructor, a second base at another
 * address, nodes that own their successor, and blocks from a pool.
 */
#include "core/base/SP.h"

#include "core/base/CAutoPointer.h"
#include "core/base/Sanitizers.h"

#include <gtest/gtest.h>

#include <cstddef>

#if GRELL_ADDRESS_SANITIZER
// The address sanitizer's allocator statistics (its header does not come with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
extern "C" int __asan_address_is_poisoned(const volatile void* address);
// Marks that heap use can be measured; without the sanitizer the heap test is skipped and the
// poison check left out.
#define GRELL_CAN_COUNT_HEAP 1
#endif

namespace
{
// Counts its destructor runs in a counter owned by the test.
struct STracked
{
    explicit STracked(int* deletions) : deletions(deletions) {}
    ~STracked() { ++*deletions; }
    int* deletions;
};

// No virtual destructor: deletion as the derived type is the counter's job.
struct SBase
{
    int* baseDeletions;
    ~SBase() { ++*baseDeletions; }
};

struct SDerived : SBase
{
    int* derivedDeletions;
    SDerived(int* base, int* derived) : SBase{base}, derivedDeletions(derived) {}
    ~SDerived() { ++*derivedDeletions; }
};

// A second base sits at another address inside the object.
struct SOther
{
    int other = 2;
};

// STracked takes the front of the object, so a pointer to the SOther part is not the address that
// was allocated. Reading other as 2 shows that a conversion shifted the pointer correctly.
struct SMixed : STracked, SOther
{
    explicit SMixed(int* deletions) : STracked(deletions) {}
};

// A node whose member SP may be the only owner of the next node.
struct SNode
{
    SNode(int* deletions, int value) : tracked(deletions), value(value) {}
    STracked tracked;
    int value;
    SP<SNode> next;
};
} // namespace

TEST(SP, LastOwnerDeletesTheObjectOnce)
{
    int deletions = 0;
    {
        SP<STracked> first(new STracked(&deletions));
        {
            SP<STracked> second(first);
            SP<STracked> third;
            third = first;
            EXPECT_EQ(second.Get(), first.Get());
            EXPECT_TRUE(third == first);
        }
        EXPECT_EQ(deletions, 0);
    }
    EXPECT_EQ(deletions, 1);
}

TEST(SP, DeletesAsTheTypeItWasMadeWith)
{
    struct SCase
    {
        const char* name;
        bool madeAsDerived; // false: made as SDerived and copied into a base SP
    };
    const SCase cases[] = {{"copied into base", false}, {"made through base", true}};
    for (const SCase& c : cases)
    {
        int baseDeletions = 0;
        int derivedDeletions = 0;
        {
            SP<SBase> base;
            if (c.madeAsDerived)
            {
                // Takes an SDerived pointer into an SP of the base. The counter has to remember
                // the type given here, since deleting through SBase without a virtual destructor
                // would be undefined.
                base = SP<SBase>(new SDerived(&baseDeletions, &derivedDeletions));
            }
            else
            {
                SP<SDerived> derived(new SDerived(&baseDeletions, &derivedDeletions));
                base = derived;
            }
            EXPECT_EQ(derivedDeletions, 0) << c.name;
        }
        EXPECT_EQ(derivedDeletions, 1) << c.name;
        EXPECT_EQ(baseDeletions, 1) << c.name;
    }
}

TEST(SP, SecondBaseSharesAndDeletesTheWholeObject)
{
    int deletions = 0;
    {
        SP<SMixed> mixed(new SMixed(&deletions));
        SP<SOther> other(mixed);
        EXPECT_EQ(other->other, 2);
        EXPECT_TRUE(other == mixed);
        // Drops the owner that knew the full type; the SOther share has to keep the entire object
        // alive.
        mixed = SP<SMixed>();
        EXPECT_EQ(deletions, 0);
    }
    EXPECT_EQ(deletions, 1);

    deletions = 0;
    {
        SP<SOther> other(new SMixed(&deletions));
        // Confirms the setup: the two addresses differ, so the held pointer could not be passed to
        // delete as it is.
        EXPECT_NE(static_cast<void*>(other.Get()), static_cast<void*>(static_cast<SMixed*>(other.Get())));
    }
    EXPECT_EQ(deletions, 1);
}

TEST(SP, StaticCastSharesTheCountAndFindsTheWholeObject)
{
    int deletions = 0;
    {
        SP<SOther> other(new SMixed(&deletions));
        // Shifts the pointer back from the SOther part to the whole SMixed and joins the same
        // counter, so the object survives the reset of other.
        SP<SMixed> mixed = SP<SMixed>::StaticCast(other);
        EXPECT_TRUE(mixed == other);
        other = SP<SOther>();
        EXPECT_EQ(deletions, 0);
        EXPECT_EQ(mixed->other, 2);
    }
    EXPECT_EQ(deletions, 1);
    EXPECT_TRUE(SP<SMixed>::StaticCast(SP<SOther>()).IsNull());
}

TEST(SP, NullRawPointerOwnsACounter)
{
    SP<STracked> fromNull(nullptr);
    EXPECT_TRUE(fromNull.IsNull());
    EXPECT_FALSE(fromNull);
    SP<STracked> copy(fromNull);
    EXPECT_TRUE(copy == fromNull);
    // Leak checking catches a counter that is never freed.
}

TEST(SP, AssignmentKeepsTheObjectWhenItIsAlreadyShared)
{
    int deletions = 0;
    SP<STracked> a(new STracked(&deletions));
    SP<STracked> b(a);
    STracked* object = a.Get();

    // Self-assignment and assignment between two sharers must leave both as owners; a count that
    // dropped to 0 here would free an object still in use.
    a = a;
    a = b;
    b = a;
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(a.Get(), object);

    b = SP<STracked>();
    EXPECT_EQ(deletions, 0);
    a = SP<STracked>();
    EXPECT_EQ(deletions, 1);
}

TEST(SP, SwapExchangesObjectsAndKeepsTheirCounts)
{
    int deletions = 0;
    SP<STracked> a(new STracked(&deletions));
    SP<STracked> shared(a);
    SP<STracked> empty;
    STracked* object = a.Get();

    a.Swap(empty);
    EXPECT_TRUE(a.IsNull());
    EXPECT_EQ(empty.Get(), object);
    // shared and empty now own the object; a has taken over the null.
    EXPECT_EQ(empty.GetReferenceCount(), 2);
    empty.Swap(empty);
    EXPECT_EQ(empty.Get(), object);
    EXPECT_EQ(empty.GetReferenceCount(), 2);

    shared = SP<STracked>();
    EXPECT_EQ(deletions, 0);
    empty = a;
    EXPECT_EQ(deletions, 1);
}

TEST(SP, AssigningFromAnSPOwnedByTheReleasedObject)
{
    // The source is reachable only through the object that the assignment releases.
    struct SCase
    {
        const char* name;
        void (*assign)(SP<SNode>& head);
        int expectedHeadValue;
        int expectedSecondValue;
    };
    const SCase cases[] = {
        {"head = head->next", [](SP<SNode>& head) { head = head->next; }, 2, 3},
        {"head->next = head->next->next", [](SP<SNode>& head) { head->next = head->next->next; }, 1, 3},
    };
    for (const SCase& c : cases)
    {
        int deletions = 0;
        {
            SP<SNode> head(new SNode(&deletions, 1));
            head->next = SP<SNode>(new SNode(&deletions, 2));
            head->next->next = SP<SNode>(new SNode(&deletions, 3));

            // The source is a member of a node about to be released, so its share must be taken
            // before the old node goes. In the first row node 1 is deleted and 2 and 3 remain; in
            // the second, node 2 is deleted and 1 and 3 remain.
            c.assign(head);

            EXPECT_EQ(deletions, 1) << c.name;
            ASSERT_FALSE(head.IsNull()) << c.name;
            EXPECT_EQ(head->value, c.expectedHeadValue) << c.name;
            ASSERT_FALSE(head->next.IsNull()) << c.name;
            EXPECT_EQ(head->next->value, c.expectedSecondValue) << c.name;
        }
        EXPECT_EQ(deletions, 3) << c.name;
    }
}

TEST(SP, NullPointersTouchNoHeap)
{
#ifdef GRELL_CAN_COUNT_HEAP
    // Allocated bytes are compared, so a counter made for an empty SP would show at once. Default
    // SPs and their copies must allocate nothing, unlike one made from a null raw pointer.
    const size_t before = __sanitizer_get_current_allocated_bytes();
    {
        SP<STracked> many[64];
        for (SP<STracked>& sp : many)
        {
            SP<STracked> copy(sp);
            sp = copy;
            EXPECT_TRUE(copy.IsNull());
        }
        EXPECT_EQ(__sanitizer_get_current_allocated_bytes(), before);
        SP<STracked> fromNull(nullptr);
        EXPECT_GT(__sanitizer_get_current_allocated_bytes(), before) << "a null raw pointer gets a counter";
    }
    EXPECT_EQ(__sanitizer_get_current_allocated_bytes(), before);
#else
    GTEST_SKIP() << "needs the address sanitizer's allocator statistics";
#endif
}

TEST(SP, MadeInOneBlockSharesAndDeletesAsItsOwnType)
{
    int baseDeletions = 0;
    int derivedDeletions = 0;
    int mixedDeletions = 0;
    {
        // The share of the temporary passes into the base SP, so the count is 1 although the
        // pointer type changed.
        SP<SBase> base = MakeSP<SDerived>(&baseDeletions, &derivedDeletions);
        SP<SOther> other = MakeSP<SMixed>(&mixedDeletions);
        SP<SMixed> mixed = SP<SMixed>::StaticCast(other);
        EXPECT_EQ(base.GetReferenceCount(), 1);
        EXPECT_EQ(mixed.GetReferenceCount(), 2);
        EXPECT_EQ(other->other, 2);
        other = SP<SOther>();
        EXPECT_EQ(mixedDeletions, 0);
        EXPECT_EQ(derivedDeletions, 0);
    }
    EXPECT_EQ(derivedDeletions, 1);
    EXPECT_EQ(baseDeletions, 1);
    EXPECT_EQ(mixedDeletions, 1);
}

TEST(SP, MadeInOneBlockAssignedFromAnSPItOwns)
{
    int deletions = 0;
    {
        SP<SNode> head = MakeSP<SNode>(&deletions, 1);
        head->next = MakeSP<SNode>(&deletions, 2);
        // Releasing node 1 also destroys its next, the source of this assignment, so node 2 must
        // gain its new owner first.
        head = head->next;
        EXPECT_EQ(deletions, 1);
        EXPECT_EQ(head->value, 2);
    }
    EXPECT_EQ(deletions, 2);
}

namespace
{
// Asks for pooled blocks; its subclasses inherit the request.
struct SPooled
{
    // Asks for pooling by its mere presence; derived structs see the name through their base.
    typedef void SPPooledBlocks;
    explicit SPooled(int* deletions) : deletions(deletions) {}
    ~SPooled() { ++*deletions; }
    int* deletions;
};

// Bytes chooses the size to test. The payload comes on top of two pointers, so the object is
// larger than Bytes.
template <int Bytes>
struct SPooledWith : SPooled
{
    SPooledWith(int* deletions, int* ownDeletions) : SPooled(deletions), ownDeletions(ownDeletions) {}
    ~SPooledWith() { ++*ownDeletions; }
    int* ownDeletions;
    char payload[Bytes] = {};
};

// Made, released and made again while another of the kind lives: each is destroyed once as
// its own type, and a released block is the next one handed out for its size, unless the
// kind is too large for the pool.
template <typename T>
void ExpectPooledLife(bool reused)
{
    int deletions = 0;
    int ownDeletions = 0;
    {
        SP<SPooled> kept = MakeSP<T>(&deletions, &ownDeletions);
        SP<SPooled> first = MakeSP<T>(&deletions, &ownDeletions);
        // Kept as a bare address for comparison and never dereferenced, as the object dies on the
        // next line.
        const SPooled* released = first.Get();
        first = SP<SPooled>();
        EXPECT_EQ(deletions, 1) << sizeof(T);
        EXPECT_EQ(ownDeletions, 1) << sizeof(T);
#ifdef GRELL_CAN_COUNT_HEAP
        // As freed heap memory is: a share used after its release is reported.
        EXPECT_NE(__asan_address_is_poisoned(released), 0) << sizeof(T);
#endif
        // A pooled kind gets the block released last for its size, so the address returns. For a
        // kind too large for the pool the address is left unchecked, as the heap may or may not
        // use it again.
        SP<SPooled> again = MakeSP<T>(&deletions, &ownDeletions);
        if (reused)
        {
            EXPECT_EQ(again.Get(), released) << sizeof(T);
        }
        EXPECT_NE(again.Get(), kept.Get()) << sizeof(T);
        EXPECT_EQ(kept.GetReferenceCount(), 1) << sizeof(T);
    }
    EXPECT_EQ(deletions, 3) << sizeof(T);
    EXPECT_EQ(ownDeletions, 3) << sizeof(T);
}
} // namespace

TEST(SP, PooledKindsUseReleasedBlocksAgainAndDeleteAsTheirOwnType)
{
    // Two sizes that the pool serves and one beyond its limit.
    ExpectPooledLife<SPooledWith<1>>(true);
    ExpectPooledLife<SPooledWith<200>>(true);
    ExpectPooledLife<SPooledWith<4000>>(false);
}

TEST(CAutoPointer, ReassignmentDeletesOnlyTheReplacedObject)
{
    int firstDeletions = 0;
    int secondDeletions = 0;
    {
        STracked* first = new STracked(&firstDeletions);
        CAutoPointer<STracked> owner(first);
        // Assigning the pointer already held must not delete it, or owner would be left dangling.
        owner = first;
        EXPECT_EQ(firstDeletions, 0) << "the held pointer again";
        EXPECT_EQ(owner.Get(), first);

        owner = new STracked(&secondDeletions);
        EXPECT_EQ(firstDeletions, 1);
        EXPECT_EQ(secondDeletions, 0);

        // Null empties the owner and deletes what it held, which brings secondDeletions to 1. The
        // object made next raises it to 2 when the block ends.
        owner = nullptr;
        EXPECT_EQ(secondDeletions, 1);
        EXPECT_TRUE(owner.IsNull());

        owner = new STracked(&secondDeletions);
    }
    EXPECT_EQ(firstDeletions, 1);
    EXPECT_EQ(secondDeletions, 2) << "destruction deletes the held object";
}
