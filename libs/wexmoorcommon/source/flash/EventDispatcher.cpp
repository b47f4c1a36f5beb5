#include "wexmoorcommon/flash/EventDispatcher.h"

#include "core/base/CLog.h"
#include "core/strings/CStringId.h"
#include "wexmoorcommon/flash/Event.h"

namespace Flash
{
unsigned long HANDLE_NUMBER = 0;

EventDispatcher::EventDispatcher() {}

EventDispatcher::EventDispatcher(int bucketCount)
{
    if (bucketCount > 0)
        listeners.reserve(static_cast<std::size_t>(bucketCount));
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
    listeners[type.GetId()].push_back(SListener{id, MakeSP<Listener>(listener)});
    return id;
}

void EventDispatcher::RemoveEventListener(const CStringId& type, unsigned long id)
{
    auto found = listeners.find(type.GetId());
    if (found != listeners.end())
        RemoveEventListenerIfPresent(found->second, id);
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

bool EventDispatcher::HasEventListener(const CStringId& type)
{
    auto found = listeners.find(type.GetId());
    return found != listeners.end() && !found->second.empty();
}

void EventDispatcher::DispatchEvent(const Event& event)
{
    auto found = listeners.find(event.GetType().GetId());
    if (found == listeners.end() || found->second.empty())
        return;
    // The copy keeps every function alive and the order fixed while listeners change the
    // list, and it does not touch this dispatcher again, which a listener may destroy. Most
    // types have a few listeners: their copy stays on the stack.
    const ListenerList& list = found->second;
    const size_t count = list.size();
    constexpr size_t ON_STACK = 8;
    if (count <= ON_STACK)
    {
        SP<Listener> copy[ON_STACK];
        for (size_t i = 0; i < count; ++i)
            copy[i] = list[i].function;
        for (size_t i = 0; i < count; ++i)
            (*copy[i])(event);
        return;
    }
    std::vector<SP<Listener>> copy;
    copy.reserve(count);
    for (const SListener& entry : list)
        copy.push_back(entry.function);
    for (const SP<Listener>& function : copy)
        (*function)(event);
}
} // namespace Flash
