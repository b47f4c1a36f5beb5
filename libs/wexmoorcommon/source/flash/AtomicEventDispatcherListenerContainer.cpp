/*
 * Registers listeners with one dispatcher and keeps the ids it returns, grouped by event type, so
 * that those still held are removed when the container is destroyed. The dispatcher must therefore
 * still exist at that point if ids remain.
 */
#include "wexmoorcommon/flash/AtomicEventDispatcherListenerContainer.h"

#include "core/base/CLog.h"

#include <algorithm>

namespace FlashUtil
{
AtomicEventDispatcherListenerContainer::AtomicEventDispatcherListenerContainer(Flash::IEventDispatcher* dispatcher,
                                                                               int typeCount)
    : dispatcher(dispatcher)
{
    // The count only reserves room; the check keeps a negative one from turning into a huge
    // size_t.
    if (typeCount > 0)
        ids.reserve(static_cast<size_t>(typeCount));
}

AtomicEventDispatcherListenerContainer::~AtomicEventDispatcherListenerContainer() { RemoveAllListeners(); }

unsigned long
AtomicEventDispatcherListenerContainer::AddEventListener(const CStringId& type,
                                                         const Flash::IEventDispatcher::Listener& listener)
{
    if (dispatcher == nullptr)
    {
        CLog::Warning("AtomicEventDispatcherListenerContainer: no dispatcher for event type 0x%08X", type.GetId());
        return 0;
    }
    unsigned long id = dispatcher->AddEventListener(type, listener);
    // An id of 0 means the dispatcher registered nothing, so there is nothing to remember.
    if (id == 0)
        return 0;

    auto entry = std::find_if(ids.begin(), ids.end(), [&](const TypeIds& e) { return e.first == type; });
    if (entry == ids.end())
    {
        ids.emplace_back(type, std::vector<unsigned long>());
        // Growing the vector may invalidate entry, so it is taken again.
        entry = ids.end() - 1;
    }
    entry->second.push_back(id);
    return id;
}

void AtomicEventDispatcherListenerContainer::RemoveEventListener(const CStringId& type, unsigned long id)
{
    auto entry = std::find_if(ids.begin(), ids.end(), [&](const TypeIds& e) { return e.first == type; });
    if (entry == ids.end())
        return;
    auto found = std::find(entry->second.begin(), entry->second.end(), id);
    // An id not added through this container under this type is left alone.
    if (found == entry->second.end())
        return;
    entry->second.erase(found);
    dispatcher->RemoveEventListener(type, id);
}

void AtomicEventDispatcherListenerContainer::RemoveAllListeners()
{
    // Taken out first so that nothing the dispatcher does meanwhile can disturb the walk.
    std::vector<TypeIds> removed;
    removed.swap(ids);
    for (const TypeIds& entry : removed)
    {
        // Needs no null check: ids are recorded only when there is a dispatcher.
        for (unsigned long id : entry.second)
            dispatcher->RemoveEventListener(entry.first, id);
    }
}
} // namespace FlashUtil
