/*
 * Exercises a container that registers listeners on a dispatcher and can later be pointed at
 * another one. A recording dispatcher notes removals by event type and handle, which the tests
 * compare with the global handle counter. The order of use is to set a dispatcher, add listeners,
 * remove them all, then set the next dispatcher; the container's destructor removes what is left.
 */
#include "wexmoorcommon/flash/ReassignableEventDispatcherListenerContainer.h"

#include "core/base/SP.h"
#include "wexmoorcommon/flash/Event.h"
#include "wexmoorcommontest/RecordingDispatcher.h"

#include <gtest/gtest.h>

namespace
{
const CStringId REASSIGNED_A("test.A");
const CStringId REASSIGNED_B("test.B");

typedef std::pair<CStringId, unsigned long> Removal;
} // namespace

TEST(ReassignableListenerContainer, WithoutDispatcherDoesNothing)
{
    FlashUtil::ReassignableEventDispatcherListenerContainer container;
    // An unchanged counter shows that adding without a dispatcher hands out no handle.
    unsigned long before = Flash::HANDLE_NUMBER;
    container.AddEventListener(REASSIGNED_A, [](const Flash::Event&) {});
    container.RemoveAllListeners();
    EXPECT_EQ(Flash::HANDLE_NUMBER, before);
    EXPECT_FALSE(container.GetDispatcher());
}

TEST(ReassignableListenerContainer, MovesItsListenersToANewDispatcher)
{
    bool firstDestroyed = false;
    SP<RecordingDispatcher> first(new RecordingDispatcher(&firstDestroyed));
    SP<RecordingDispatcher> second(new RecordingDispatcher());
    int calls = 0;
    FlashUtil::ReassignableEventDispatcherListenerContainer container;

    container.SetDispatcher(first);
    container.AddEventListener(REASSIGNED_A, [&](const Flash::Event&) { ++calls; });
    container.AddEventListener(REASSIGNED_B, [&](const Flash::Event&) { ++calls; });
    // Two registrations in a row take consecutive handles and the counter holds the latest, so a
    // is one below b.
    unsigned long a = Flash::HANDLE_NUMBER - 1;
    unsigned long b = Flash::HANDLE_NUMBER;

    container.RemoveAllListeners();
    EXPECT_EQ(first->removals, (std::vector<Removal>{{REASSIGNED_A, a}, {REASSIGNED_B, b}}));
    EXPECT_FALSE(container.GetDispatcher());

    // The removal also dropped the dispatcher, so a new one must be set before listeners are added
    // again.
    container.SetDispatcher(second);
    container.AddEventListener(REASSIGNED_A, [&](const Flash::Event&) { ++calls; });
    first->DispatchEvent(Flash::Event(REASSIGNED_A));
    second->DispatchEvent(Flash::Event(REASSIGNED_A));
    // The dispatch on first finds no listener and adds 0; the one on second adds 1.
    EXPECT_EQ(calls, 1);

    // The container let go of its share of the first dispatcher.
    first = SP<RecordingDispatcher>();
    EXPECT_TRUE(firstDestroyed);

    container.RemoveAllListeners();
    EXPECT_EQ(second->removals.size(), 1u);
    EXPECT_FALSE(second->HasEventListener(REASSIGNED_A));
}

TEST(ReassignableListenerContainer, SecondListenerOfATypeReplacesTheFirst)
{
    SP<RecordingDispatcher> dispatcher(new RecordingDispatcher());
    int first = 0;
    int second = 0;
    {
        // The inner scope ends the container while the dispatcher can still be asked what it
        // holds.
        FlashUtil::ReassignableEventDispatcherListenerContainer container;
        container.SetDispatcher(dispatcher);
        container.AddEventListener(REASSIGNED_A, [&](const Flash::Event&) { ++first; });
        container.AddEventListener(REASSIGNED_A, [&](const Flash::Event&) { ++second; });
        dispatcher->DispatchEvent(Flash::Event(REASSIGNED_A));
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 1);
    }
    // The destructor took the remaining listener back.
    EXPECT_FALSE(dispatcher->HasEventListener(REASSIGNED_A));
}
