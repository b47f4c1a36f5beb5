/*
 * Checks the order and lifetime rules of the event type: handlers run in registration order, may
 * add or remove registrants during an emit, and may emit again from inside a call. A registrant
 * adds itself to an event when built, removes itself when destroyed and writes to a journal shared
 * by the whole test, so one vector shows how the calls interleave. The last test uses the static
 * events of CDerarEvents through the listener dispatcher, and these must be left without handlers.
 */
#include "derar/core/CDerarEvents.h"
#include "derar/core/CDerarListenerEventDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Derar::CDerarEvent;

// Records its calls into a shared journal; may act on the event while it is emitted.
class Registrant
{
public:
    Registrant(const char* name, std::vector<std::string>& journal, CDerarEvent<bool, int>& event)
        : name(name), journal(journal), event(event)
    {
        event.Add(this, &Registrant::OnEvent);
    }
    // Both references must still be valid here, so tests declare the event and the journal before
    // their registrants; locals are destroyed in reverse order.
    ~Registrant() { event.RemoveOwner(this); }

    bool OnEvent(int value)
    {
        // The entry goes in before the callback, because onEvent may destroy this registrant and
        // its name with it; no member is read afterwards.
        journal.push_back(name + std::to_string(value));
        if (onEvent)
            onEvent();
        // False on purpose: Emit is still expected to return true, which shows that handler
        // results do not reach the caller.
        return false;
    }

    std::string name;
    std::vector<std::string>& journal;
    CDerarEvent<bool, int>& event;
    std::function<void()> onEvent;
};

TEST(DerarEventTest, AnEventWithoutHandlersReturnsTrue)
{
    CDerarEvent<bool, int> event;
    EXPECT_TRUE(event.Emit(1));
}

TEST(DerarEventTest, HandlersRunInRegistrationOrderAndTheirResultsAreIgnored)
{
    CDerarEvent<bool, int> event;
    std::vector<std::string> journal;
    Registrant a("a", journal, event);
    Registrant b("b", journal, event);
    EXPECT_TRUE(event.Emit(3));
    EXPECT_EQ(journal, (std::vector<std::string>{"a3", "b3"}));
}

TEST(DerarEventTest, AHandlerAddedDuringAnEmitRunsInThatEmitAfterTheOthers)
{
    CDerarEvent<bool, int> event;
    std::vector<std::string> journal;
    Registrant a("a", journal, event);
    Registrant b("b", journal, event);
    std::unique_ptr<Registrant> late;
    a.onEvent = [&]
    {
        if (!late)
            late = std::make_unique<Registrant>("late", journal, event);
    };
    event.Emit(1);
    // The late handler gets the same value 1, so the emit must not fix its number of handlers when
    // it begins.
    EXPECT_EQ(journal, (std::vector<std::string>{"a1", "b1", "late1"}));
}

TEST(DerarEventTest, RegistrantsDestroyedDuringAnEmitAreSkippedAndTheRestStillRun)
{
    struct SCase
    {
        const char* what;
        int destroyedByA; // index into the registrants: 0 itself, 1 the next, 2 the last
        std::vector<std::string> expected;
    };
    const SCase cases[] = {
        {"itself", 0, {"a1", "b1", "c1"}},
        {"the next", 1, {"a1", "c1"}},
        {"the last", 2, {"a1", "b1"}},
    };
    for (const SCase& c : cases)
    {
        CDerarEvent<bool, int> event;
        std::vector<std::string> journal;
        std::unique_ptr<Registrant> registrants[3] = {std::make_unique<Registrant>("a", journal, event),
                                                      std::make_unique<Registrant>("b", journal, event),
                                                      std::make_unique<Registrant>("c", journal, event)};
        const int target = c.destroyedByA;
        // For target 1, a logs a1 and destroys b before its turn, then c still logs c1.
        registrants[0]->onEvent = [&registrants, target] { registrants[target].reset(); };
        event.Emit(1);
        EXPECT_EQ(journal, c.expected) << c.what;
        EXPECT_EQ(event.GetHandlerCount(), 2) << c.what;
        journal.clear();
        // With target 0 the remaining b and c log. With the other targets a runs again and resets
        // a pointer that is already empty, which does nothing, so two entries result each time.
        event.Emit(2);
        EXPECT_EQ(journal.size(), 2u) << c.what;
    }
}

TEST(DerarEventTest, NestedEmitsOfTheSameEventReachEveryHandler)
{
    CDerarEvent<bool, int> event;
    std::vector<std::string> journal;
    Registrant a("a", journal, event);
    Registrant b("b", journal, event);
    a.onEvent = [&]
    {
        // Stops the recursion: a1 makes the size 1 and starts the inner emit, whose a2 makes it 2.
        // The inner emit then finishes with b2 before the outer one goes on to b1.
        if (journal.size() == 1)
            event.Emit(2);
    };
    event.Emit(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

class RecordingListener : public Derar::IDerarListener
{
public:
    void OnConnectionStateChanged(Derar::EConnectionState state) override
    {
        calls.push_back("state" + std::to_string(state));
    }
    void OnVersionCheckStarted() override { calls.push_back("started"); }
    void OnVersionCheckFinished(bool newVersion, bool required) override
    {
        // Bools print as 0 or 1, so a new version that is not required gives "finished10".
        calls.push_back("finished" + std::to_string(newVersion) + std::to_string(required));
    }
    std::vector<std::string> calls;
};

TEST(DerarEventTest, TheDispatcherForwardsThreeEventsUntilItIsDestroyed)
{
    RecordingListener listener;
    {
        Derar::CDerarListenerEventDispatcher dispatcher(listener);
        Derar::CDerarEvents::ConnectionStateChanged.Emit(Derar::CONNECTED);
        Derar::CDerarEvents::VersionCheckStarted.Emit(false);
        Derar::SVersionCheckFinishedContent content;
        content.newVersionAvailable = true;
        Derar::CDerarEvents::VersionCheckFinished.Emit(content);
    }
    // The dispatcher's scope has ended, so this emit must add nothing to the listener, which is
    // still alive.
    Derar::CDerarEvents::ConnectionStateChanged.Emit(Derar::DISCONNECTED);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"state7", "started", "finished10"}));
    EXPECT_EQ(Derar::CDerarEvents::ConnectionStateChanged.GetHandlerCount(), 0);
}
} // namespace
