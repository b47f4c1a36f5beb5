/*
 * Tests a container that adds listeners to a dispatcher and takes back those it added. A recording
 * dispatcher notes the removals that reach it, so the tests can check which ids are passed on and
 * in what order.
 */
#include "wexmoorcommon/flash/AtomicEventDispatcherListenerContainer.h"

#include "coretest/LogCapture.h"
#include "wexmoorcommon/flash/Event.h"
#include "wexmoorcommontest/RecordingDispatcher.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
const CStringId TYPE_A("test.A");
const CStringId TYPE_B("test.B");

typedef std::pair<CStringId, unsigned long> Removal;
} // namespace

// Adding B, A, B is expected to give the removals b1, b2, a1: grouped by type, with types and ids
// in the order they were added.
TEST(AtomicListenerContainer, RemovesEverythingInTheOrderAdded)
{
    RecordingDispatcher dispatcher;
    int calls = 0;
    FlashUtil::AtomicEventDispatcherListenerContainer container(&dispatcher);
    unsigned long b1 = container.AddEventListener(TYPE_B, [&](const Flash::Event&) { ++calls; });
    unsigned long a1 = container.AddEventListener(TYPE_A, [&](const Flash::Event&) { ++calls; });
    unsigned long b2 = container.AddEventListener(TYPE_B, [&](const Flash::Event&) { ++calls; });
    // Added past the container, so it must survive. Its step of 100 tells it apart from the
    // others: a total of exactly 100 means that it alone was called.
    unsigned long own = dispatcher.AddEventListener(TYPE_A, [&](const Flash::Event&) { calls += 100; });

    container.RemoveAllListeners();
    EXPECT_EQ(dispatcher.removals, (std::vector<Removal>{{TYPE_B, b1}, {TYPE_B, b2}, {TYPE_A, a1}}));

    dispatcher.DispatchEvent(Flash::Event(TYPE_A));
    dispatcher.DispatchEvent(Flash::Event(TYPE_B));
    EXPECT_EQ(calls, 100);

    // Emptied: a second call removes nothing, and the container can be used again.
    dispatcher.removals.clear();
    container.RemoveAllListeners();
    EXPECT_TRUE(dispatcher.removals.empty());
    unsigned long again = container.AddEventListener(TYPE_A, [](const Flash::Event&) {});
    container.RemoveAllListeners();
    EXPECT_EQ(dispatcher.removals, (std::vector<Removal>{{TYPE_A, again}}));
    dispatcher.RemoveEventListener(TYPE_A, own);
}

// An id must match together with its type. A foreign id under the right type and an own id under
// the wrong type are both stopped before they reach the dispatcher.
TEST(AtomicListenerContainer, RemovesOnlyIdsItHolds)
{
    RecordingDispatcher dispatcher;
    FlashUtil::AtomicEventDispatcherListenerContainer container(&dispatcher);
    unsigned long mine = container.AddEventListener(TYPE_A, [](const Flash::Event&) {});
    unsigned long foreign = dispatcher.AddEventListener(TYPE_A, [](const Flash::Event&) {});

    container.RemoveEventListener(TYPE_A, foreign);
    container.RemoveEventListener(TYPE_B, mine);
    EXPECT_TRUE(dispatcher.removals.empty());

    container.RemoveEventListener(TYPE_A, mine);
    EXPECT_EQ(dispatcher.removals, (std::vector<Removal>{{TYPE_A, mine}}));
    // Already taken back: nothing reaches the dispatcher again.
    container.RemoveEventListener(TYPE_A, mine);
    container.RemoveAllListeners();
    EXPECT_EQ(dispatcher.removals.size(), 1u);
    // The foreign listener is still registered after the container has given up its own.
    EXPECT_TRUE(dispatcher.HasEventListener(TYPE_A));
}

// The inner scope ends the container while the dispatcher lives, so the removal made by its
// destructor can be observed.
TEST(AtomicListenerContainer, TakesItsListenersBackWhenDestroyed)
{
    RecordingDispatcher dispatcher;
    {
        FlashUtil::AtomicEventDispatcherListenerContainer container(&dispatcher);
        container.AddEventListener(TYPE_A, [](const Flash::Event&) {});
    }
    EXPECT_EQ(dispatcher.removals.size(), 1u);
    EXPECT_FALSE(dispatcher.HasEventListener(TYPE_A));
}

// Without a dispatcher, adding returns 0, the id that stands for no listener, and the removals
// must do no harm. The three calls together leave exactly one log message.
TEST(AtomicListenerContainer, WithoutDispatcherAddsNothing)
{
    // Created before the container, so that messages from its construction would be counted too.
    LogCapture capture;
    FlashUtil::AtomicEventDispatcherListenerContainer container(nullptr);
    EXPECT_EQ(container.AddEventListener(TYPE_A, [](const Flash::Event&) {}), 0u);
    container.RemoveEventListener(TYPE_A, 1);
    container.RemoveAllListeners();
    EXPECT_EQ(capture.Messages().size(), 1u);
}
