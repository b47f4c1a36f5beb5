#include "wexmoorcommon/flash/ReassignableEventDispatcherListenerContainer.h"

#include <algorithm>

namespace FlashUtil
{
ReassignableEventDispatcherListenerContainer::ReassignableEventDispatcherListenerContainer() {}

ReassignableEventDispatcherListenerContainer::~ReassignableEventDispatcherListenerContainer() { RemoveAllListeners(); }

void ReassignableEventDispatcherListenerContainer::AddEventListener(const CStringId& type,
                                                                    const Flash::IEventDispatcher::Listener& listener)
{
    if (!dispatcher)
        return;
    unsigned long id = dispatcher->AddEventListener(type, listener);
    if (id == 0)
        return;

    auto entry = std::find_if(ids.begin(), ids.end(), [&](const TypeId& e) { return e.first == type; });
    if (entry == ids.end())
    {
        ids.emplace_back(type, id);
        return;
    }
    // Only one id per type is remembered, so the one it replaces would never be removed.
    unsigned long replaced = entry->second;
    entry->second = id;
    dispatcher->RemoveEventListener(type, replaced);
}

void ReassignableEventDispatcherListenerContainer::RemoveAllListeners()
{
    if (!dispatcher)
        return;
    // Held until the end: removing listeners may drop the owner's last other reference.
    SP<Flash::IEventDispatcher> current = dispatcher;
    dispatcher = SP<Flash::IEventDispatcher>();
    std::vector<TypeId> removed;
    removed.swap(ids);
    for (const TypeId& entry : removed)
        current->RemoveEventListener(entry.first, entry.second);
}
} // namespace FlashUtil
