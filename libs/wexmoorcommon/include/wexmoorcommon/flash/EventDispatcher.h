#pragma once
// The event dispatcher of contexts, models, views and timers. A dispatch works on a copy of
// the type's listener list, so listeners may add, remove or dispatch while it runs: a listener
// added now is first called by the next dispatch, one removed now still gets this one.

#include "core/base/SP.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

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

    // A type's place in the table; a type once added keeps its place until the table grows.
    struct SSlot
    {
        unsigned int type = 0;
        bool used = false;
        ListenerList list;
    };

    static void RemoveEventListenerIfPresent(ListenerList& list, unsigned long id);
    // The type's list, or null when it was never given a listener.
    ListenerList* FindList(unsigned int type);
    ListenerList& FindOrAddList(unsigned int type);
    // Doubles the table (or makes it room for count types) and files the types again.
    void Grow(size_t count);
    size_t HomeOf(unsigned int type) const;

    // Open addressing by the type's id value, at most half full: a dispatch finds its type's
    // list in the first slot or two, without following nodes.
    std::vector<SSlot> slots;
    size_t usedSlots = 0;
    unsigned int shift = 32;
};
} // namespace Flash
