#include "wexmoorcommon/flash/EventDispatcher.h"

#include "core/base/CLog.h"
#include "core/strings/CStringId.h"
#include "wexmoorcommon/flash/Event.h"

#include <new>

namespace Flash
{
unsigned long HANDLE_NUMBER = 0;

EventDispatcher::EventDispatcher() {}

EventDispatcher::EventDispatcher(int bucketCount)
{
    if (bucketCount > 0)
        Grow(static_cast<size_t>(bucketCount));
}

EventDispatcher::~EventDispatcher() {}

unsigned long EventDispatcher::AddEventListener(const CStringId& type, const Listener& listener)
{
    if (!listener)
    {
        CLog::Warning("EventDispatcher: empty listener for event type 0x%08X refused", type.GetId());
        return 0;
    }
    unsigned long id = ++HANDLE_NUMBER;
    FindOrAddList(type.GetId()).push_back(SListener{id, MakeSP<Listener>(listener)});
    return id;
}

void EventDispatcher::RemoveEventListener(const CStringId& type, unsigned long id)
{
    ListenerList* list = FindList(type.GetId());
    if (list != nullptr)
        RemoveEventListenerIfPresent(*list, id);
}

void EventDispatcher::RemoveEventListenerIfPresent(ListenerList& list, unsigned long id)
{
    for (auto it = list.begin(); it != list.end(); ++it)
    {
        if (it->id == id)
        {
            list.erase(it);
            return;
        }
    }
}

size_t EventDispatcher::HomeOf(unsigned int type) const
{
    // Ids made from small values sit close together; the multiplication spreads them.
    return static_cast<size_t>((type * 2654435769u) >> shift);
}

EventDispatcher::ListenerList* EventDispatcher::FindList(unsigned int type)
{
    if (slots.empty())
        return nullptr;
    const size_t mask = slots.size() - 1;
    for (size_t slot = HomeOf(type);; slot = (slot + 1) & mask)
    {
        SSlot& entry = slots[slot];
        if (!entry.used)
            return nullptr;
        if (entry.type == type)
            return &entry.list;
    }
}

EventDispatcher::ListenerList& EventDispatcher::FindOrAddList(unsigned int type)
{
    ListenerList* found = FindList(type);
    if (found != nullptr)
        return *found;
    if ((usedSlots + 1) * 2 > slots.size())
        Grow(usedSlots + 1);
    const size_t mask = slots.size() - 1;
    size_t slot = HomeOf(type);
    while (slots[slot].used)
        slot = (slot + 1) & mask;
    slots[slot].type = type;
    slots[slot].used = true;
    ++usedSlots;
    return slots[slot].list;
}

void EventDispatcher::Grow(size_t count)
{
    size_t size = 16;
    unsigned int bits = 4;
    while (size < count * 2 || size <= slots.size())
    {
        size *= 2;
        ++bits;
    }
    std::vector<SSlot> old;
    old.swap(slots);
    slots.resize(size);
    shift = 32 - bits;
    const size_t mask = size - 1;
    for (SSlot& entry : old)
    {
        if (!entry.used)
            continue;
        size_t slot = HomeOf(entry.type);
        while (slots[slot].used)
            slot = (slot + 1) & mask;
        slots[slot].type = entry.type;
        slots[slot].used = true;
        slots[slot].list.swap(entry.list);
    }
}

bool EventDispatcher::HasEventListener(const CStringId& type)
{
    const ListenerList* list = FindList(type.GetId());
    return list != nullptr && !list->empty();
}

namespace
{
// Copies of a few listeners on the stack: only those made are dropped, last first.
template <size_t N>
class CListenerCopies
{
public:
    typedef SP<IEventDispatcher::Listener> Function;

    CListenerCopies() = default;
    CListenerCopies(const CListenerCopies&) = delete;
    CListenerCopies& operator=(const CListenerCopies&) = delete;
    ~CListenerCopies()
    {
        for (size_t i = count; i > 0; --i)
            At(i - 1).~Function();
    }

    void Add(const Function& function)
    {
        new (storage + count * sizeof(Function)) Function(function);
        ++count;
    }
    Function& At(size_t i) { return *std::launder(reinterpret_cast<Function*>(storage + i * sizeof(Function))); }

private:
    alignas(Function) unsigned char storage[N * sizeof(Function)];
    size_t count = 0;
};

// Calls a copy of the list, in order. Out of line, so that a dispatch nobody listens to returns
// without setting up for the calls.
template <typename List>
[[gnu::noinline]] void CallListeners(const List& list, const Event& event)
{
    // The copy keeps every function alive and the order fixed while listeners change the
    // list, and it does not touch this dispatcher again, which a listener may destroy. Most
    // types have a few listeners: their copy stays on the stack.
    const size_t count = list.size();
    if (count == 1)
    {
        // The usual case: one copy, not a row of them to make and drop.
        const SP<IEventDispatcher::Listener> only = list[0].function;
        (*only)(event);
        return;
    }
    constexpr size_t ON_STACK = 8;
    if (count <= ON_STACK)
    {
        CListenerCopies<ON_STACK> copy;
        for (size_t i = 0; i < count; ++i)
            copy.Add(list[i].function);
        for (size_t i = 0; i < count; ++i)
            (*copy.At(i))(event);
        return;
    }
    std::vector<SP<IEventDispatcher::Listener>> copy;
    copy.reserve(count);
    for (const auto& entry : list)
        copy.push_back(entry.function);
    for (const SP<IEventDispatcher::Listener>& function : copy)
        (*function)(event);
}
} // namespace

void EventDispatcher::DispatchEvent(const Event& event)
{
    const ListenerList* found = FindList(event.GetType().GetId());
    if (found != nullptr && !found->empty())
        CallListeners(*found, event);
}
} // namespace Flash
