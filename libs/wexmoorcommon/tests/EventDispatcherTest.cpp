/*
 * Tests the event dispatcher: ids, call order, removal, and what happens when listeners change or
 * destroy the dispatcher that is calling them. The expectations describe a dispatch that works on
 * the listeners present at its start, so additions and removals take effect with the next one.
 * Most tests record calls by name or count them and compare the result after DispatchEvent
 * returns.
 */
#include "wexmoorcommon/flash/EventDispatcher.h"

#include "coretest/LogCapture.h"
#include "wexmoorcommon/flash/ButtonPressedEvent.h"
#include "wexmoorcommon/flash/TimerEvent.h"
#include "wexmoorcommon/flash/TouchEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
const CStringId DISPATCHED_A("test.A");
const CStringId DISPATCHED_B("test.B");

struct SRecorder
{
    // The returned listener keeps its own copy of name but points to this recorder, which
    // therefore has to outlive the calls.
    Flash::IEventDispatcher::Listener Note(const std::string& name)
    {
        return [this, name](const Flash::Event&) { calls.push_back(name); };
    }

    std::vector<std::string> calls;
};
} // namespace

// The counter is global and other tests advance it, so the ids are checked relative to its value
// at the start. The two dispatchers take turns, which shows that neither counts for itself.
TEST(EventDispatcher, IdsComeFromOneCounterForAllDispatchers)
{
    Flash::EventDispatcher first;
    Flash::EventDispatcher second;
    unsigned long before = Flash::HANDLE_NUMBER;
    EXPECT_EQ(first.AddEventListener(DISPATCHED_A, [](const Flash::Event&) {}), before + 1);
    EXPECT_EQ(second.AddEventListener(DISPATCHED_A, [](const Flash::Event&) {}), before + 2);
    EXPECT_EQ(first.AddEventListener(DISPATCHED_B, [](const Flash::Event&) {}), before + 3);
    EXPECT_EQ(Flash::HANDLE_NUMBER, before + 3);
}

TEST(EventDispatcher, CallsListenersOfTheTypeInRegistrationOrder)
{
    Flash::EventDispatcher dispatcher;
    SRecorder recorder;
    dispatcher.AddEventListener(DISPATCHED_A, recorder.Note("a1"));
    dispatcher.AddEventListener(DISPATCHED_B, recorder.Note("b"));
    // The same function registered twice counts as two registrations and is called twice.
    Flash::IEventDispatcher::Listener twice = recorder.Note("a2");
    dispatcher.AddEventListener(DISPATCHED_A, twice);
    dispatcher.AddEventListener(DISPATCHED_A, twice);

    dispatcher.DispatchEvent(Flash::Event(DISPATCHED_A));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"a1", "a2", "a2"}));

    recorder.calls.clear();
    // Dispatching a type without listeners is allowed and calls nobody.
    dispatcher.DispatchEvent(Flash::Event(CStringId("test.nobody")));
    EXPECT_TRUE(recorder.calls.empty());
}

TEST(EventDispatcher, RemovalAndQueries)
{
    Flash::EventDispatcher dispatcher;
    SRecorder recorder;
    EXPECT_FALSE(dispatcher.HasEventListener(DISPATCHED_A));

    unsigned long first = dispatcher.AddEventListener(DISPATCHED_A, recorder.Note("first"));
    unsigned long second = dispatcher.AddEventListener(DISPATCHED_A, recorder.Note("second"));
    EXPECT_TRUE(dispatcher.HasEventListener(DISPATCHED_A));
    EXPECT_FALSE(dispatcher.HasEventListener(DISPATCHED_B));

    // Removals that match nothing change nothing.
    dispatcher.RemoveEventListener(DISPATCHED_B, first);
    dispatcher.RemoveEventListener(DISPATCHED_A, 0);
    // The first of these removals matches; repeating it must not take the second listener instead.
    dispatcher.RemoveEventListener(DISPATCHED_A, first);
    dispatcher.RemoveEventListener(DISPATCHED_A, first);
    dispatcher.DispatchEvent(Flash::Event(DISPATCHED_A));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"second"}));

    dispatcher.RemoveEventListener(DISPATCHED_A, second);
    EXPECT_FALSE(dispatcher.HasEventListener(DISPATCHED_A));
}

// Changes made by a listener must not disturb the running dispatch. The first listener removes
// itself, the next removes one that is still to come and adds a new one.
TEST(EventDispatcher, ListenersChangingTheListDuringDispatch)
{
    Flash::EventDispatcher dispatcher;
    SRecorder recorder;
    // The listeners capture these ids by reference, because an id is known only after
    // AddEventListener has returned.
    unsigned long selfId = 0;
    unsigned long laterId = 0;
    bool addedOnce = false;

    selfId = dispatcher.AddEventListener(DISPATCHED_A,
                                         [&](const Flash::Event&)
                                         {
                                             recorder.calls.push_back("self");
                                             dispatcher.RemoveEventListener(DISPATCHED_A, selfId);
                                         });
    dispatcher.AddEventListener(DISPATCHED_A,
                                [&](const Flash::Event&)
                                {
                                    recorder.calls.push_back("remover");
                                    dispatcher.RemoveEventListener(DISPATCHED_A, laterId);
                                    // Keeps the second dispatch from adding another listener.
                                    if (!addedOnce)
                                    {
                                        addedOnce = true;
                                        dispatcher.AddEventListener(DISPATCHED_A, recorder.Note("added"));
                                    }
                                });
    laterId = dispatcher.AddEventListener(DISPATCHED_A, recorder.Note("later"));

    dispatcher.DispatchEvent(Flash::Event(DISPATCHED_A));
    // "later" is still called although it was removed before its turn, and "added" has to wait for
    // the next dispatch.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"self", "remover", "later"}));

    recorder.calls.clear();
    dispatcher.DispatchEvent(Flash::Event(DISPATCHED_A));
    // Now the removals show: "self" and "later" are gone, and "added" runs after "remover" as the
    // newer registration.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"remover", "added"}));
}

// A listener removed during a dispatch is still called in it, so what it captured has to live that
// long, but no longer.
TEST(EventDispatcher, RemovedListenerStaysAliveUntilItsDispatchEnds)
{
    Flash::EventDispatcher dispatcher;
    auto payload = std::make_shared<int>(7);
    std::weak_ptr<int> watch = payload;
    unsigned long victim = 0;
    int seen = 0;

    dispatcher.AddEventListener(DISPATCHED_A,
                                [&](const Flash::Event&) { dispatcher.RemoveEventListener(DISPATCHED_A, victim); });
    victim = dispatcher.AddEventListener(DISPATCHED_A, [payload, &seen](const Flash::Event&) { seen = *payload; });
    // From here on, the registered listener holds the last reference to the payload, so watch
    // tells whether the dispatcher still keeps that listener.
    payload.reset();

    dispatcher.DispatchEvent(Flash::Event(DISPATCHED_A));
    // The value 7 shows that the removed listener ran with its payload intact; the expired pointer
    // shows that its function was released by the end of the dispatch.
    EXPECT_EQ(seen, 7);
    EXPECT_TRUE(watch.expired());
}

// A dispatch started inside a listener runs to its end first: "b" comes between the two listeners
// of A rather than being queued after them.
TEST(EventDispatcher, NestedDispatchFinishesBeforeTheNextListener)
{
    Flash::EventDispatcher dispatcher;
    SRecorder recorder;
    dispatcher.AddEventListener(DISPATCHED_A,
                                [&](const Flash::Event&)
                                {
                                    recorder.calls.push_back("a-first");
                                    dispatcher.DispatchEvent(Flash::Event(DISPATCHED_B));
                                });
    dispatcher.AddEventListener(DISPATCHED_A, recorder.Note("a-second"));
    dispatcher.AddEventListener(DISPATCHED_B, recorder.Note("b"));

    dispatcher.DispatchEvent(Flash::Event(DISPATCHED_A));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"a-first", "b", "a-second"}));
}

// The first listener destroys the dispatcher while it is dispatching. The listeners of that
// dispatch must stay alive independently of it, and the second one is still called.
TEST(EventDispatcher, ListenerMayDestroyTheDispatcher)
{
    auto dispatcher = std::make_unique<Flash::EventDispatcher>();
    int calls = 0;
    dispatcher->AddEventListener(DISPATCHED_A,
                                 [&](const Flash::Event&)
                                 {
                                     dispatcher.reset();
                                     // Uses a captured reference after the reset, so the running
                                     // function itself must have survived as well.
                                     ++calls;
                                 });
    dispatcher->AddEventListener(DISPATCHED_A, [&](const Flash::Event&) { ++calls; });
    dispatcher->DispatchEvent(Flash::Event(DISPATCHED_A));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(dispatcher, nullptr);
}

// Calling an empty std::function throws, so it is refused when added: the id is 0, one message is
// logged, and the later dispatch finds nothing to call.
TEST(EventDispatcher, EmptyListenerIsRefused)
{
    LogCapture capture;
    Flash::EventDispatcher dispatcher;
    EXPECT_EQ(dispatcher.AddEventListener(DISPATCHED_A, Flash::IEventDispatcher::Listener()), 0u);
    EXPECT_FALSE(dispatcher.HasEventListener(DISPATCHED_A));
    dispatcher.DispatchEvent(Flash::Event(DISPATCHED_A));
    EXPECT_EQ(capture.Messages().size(), 1u);
}

// Two equal ids would let listeners of one event hear another. Each of the 7 types is compared
// with those after it, which covers the 21 pairs once.
TEST(EventDispatcher, FrameworkEventTypesAreDistinct)
{
    const CStringId* types[] = {
        &Flash::TouchEvent::DOWN,
        &Flash::TouchEvent::UP,
        &Flash::TouchEvent::MOVE_INSIDE,
        &Flash::TouchEvent::MOVE_OUTSIDE,
        &Flash::ButtonPressedEvent::BACK_BUTTON,
        &Flash::ButtonPressedEvent::MENU_BUTTON,
        &Flash::TimerEvent::TIMER,
    };
    for (size_t i = 0; i < std::size(types); ++i)
    {
        EXPECT_FALSE(types[i]->IsNull());
        for (size_t j = i + 1; j < std::size(types); ++j)
            EXPECT_NE(*types[i], *types[j]) << i << " " << j;
    }
}

TEST(EventDispatcher, EveryTypeKeepsItsListenersWhileTheTableGrows)
{
    // Null, consecutive and widely spread ids; a listener adding types mid-dispatch makes the
    // table grow under the running dispatch.
    std::vector<CStringId> types;
    for (unsigned int i = 0; i < 150; ++i)
        types.push_back(CStringId::FromValue(i));
    // These ids differ only in their top byte, so a table that picks its bucket from the low bits
    // puts them together. The largest, 150 << 24, still fits 32 bits.
    for (unsigned int i = 1; i <= 150; ++i)
        types.push_back(CStringId::FromValue(i << 24));
    std::vector<CStringId> lateTypes;
    // This range overlaps neither of the two above, so the late types are new to the table.
    for (unsigned int i = 0; i < 100; ++i)
        lateTypes.push_back(CStringId::FromValue(0x10000u + i));

    // The bucket counts cover none at all, far fewer than the 300 types, and more than the 400
    // types in use at the end.
    for (int bucketCount : {0, 2, 1000})
    {
        Flash::EventDispatcher dispatcher(bucketCount);
        std::vector<int> heard(types.size(), 0);
        for (size_t i = 0; i < types.size(); ++i)
            dispatcher.AddEventListener(types[i], [&heard, i](const Flash::Event&) { ++heard[i]; });
        int lateHeard = 0;
        // Sits between two other listeners of the same type, so the table grows by 100 types while
        // one listener is still waiting to be called.
        dispatcher.AddEventListener(types[0],
                                    [&](const Flash::Event&)
                                    {
                                        for (const CStringId& type : lateTypes)
                                            dispatcher.AddEventListener(type,
                                                                        [&](const Flash::Event&) { ++lateHeard; });
                                    });
        dispatcher.AddEventListener(types[0], [&heard](const Flash::Event&) { heard[0] += 10; });

        dispatcher.DispatchEvent(Flash::Event(types[0]));
        // 11 is 1 from the first listener plus 10 from the last, so the dispatch went on correctly
        // after the growth.
        EXPECT_EQ(heard[0], 11) << bucketCount;
        for (size_t i = 1; i < types.size(); ++i)
            dispatcher.DispatchEvent(Flash::Event(types[i]));
        for (const CStringId& type : lateTypes)
            dispatcher.DispatchEvent(Flash::Event(type));
        // types[0] is dispatched once, so each late type has one listener and hears one event.
        EXPECT_EQ(lateHeard, 100) << bucketCount;
        for (size_t i = 1; i < types.size(); ++i)
            EXPECT_EQ(heard[i], 1) << bucketCount << " type " << types[i].GetId();
        // An id that was not registered must not be found, however full the table is.
        EXPECT_FALSE(dispatcher.HasEventListener(CStringId::FromValue(0x20000u)));
    }
}
