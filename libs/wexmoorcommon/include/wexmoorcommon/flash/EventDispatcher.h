#pragma once
// The event dispatcher of contexts, models, views and timers. A dispatch works on a copy of
// the type's listener list, so listeners may add, remove or dispatch while it runs: a listener
// added now is first called by the next dispatch, one removed now still gets this one.

#include "core/base/SP.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

#include <unordered_map>
#include <vector>

namespace Flash
{
// The last listener id handed out in this process; ids start at 1 and are never reused.
extern unsigned long HANDLE_NUMBER;

class EventDispatcher : public IEventDispatcher
{
public:
    EventDispatcher();
    // bucketCount: room for that many event types before the table first grows.
    explicit EventDispatcher(int bucketCount);
    ~EventDispatcher() override;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // An empty listener is refused with id 0, which no registration ever has.
    unsigned long AddEventListener(const CStringId& type, const Listener& listener) override;
    void RemoveEventListener(const CStringId& type, unsigned long id) override;
    bool HasEventListener(const CStringId& type) override;
    void DispatchEvent(const Event& event) override;

private:
    // Shared, so that a dispatch keeps the functions alive by copying pointers, not functions.
    struct SListener
    {
        unsigned long id;
        SP<Listener> function;
    };
    typedef std::vector<SListener> ListenerList;

    static void RemoveEventListenerIfPresent(ListenerList& list, unsigned long id);

    // Keyed by the type's id value.
    std::unordered_map<unsigned int, ListenerList> listeners;
};
} // namespace Flash
