#pragma once
// Remembers every listener its owner adds to one dispatcher, so that the owner takes all of
// them back in one call (and at the latest when the container goes).

#include "core/strings/CStringId.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

#include <utility>
#include <vector>

namespace FlashUtil
{
class AtomicEventDispatcherListenerContainer
{
public:
    // The dispatcher is borrowed and must outlive the container; typeCount is a size hint.
    explicit AtomicEventDispatcherListenerContainer(Flash::IEventDispatcher* dispatcher, int typeCount = 20);
    ~AtomicEventDispatcherListenerContainer();
    AtomicEventDispatcherListenerContainer(const AtomicEventDispatcherListenerContainer&) = delete;
    AtomicEventDispatcherListenerContainer& operator=(const AtomicEventDispatcherListenerContainer&) = delete;

    // The dispatcher's id for the listener; 0 when nothing was added.
    unsigned long AddEventListener(const CStringId& type, const Flash::IEventDispatcher::Listener& listener);
    // Only ids added through this container reach the dispatcher.
    void RemoveEventListener(const CStringId& type, unsigned long id);
    // In the order the types were first added, and per type in the order added.
    void RemoveAllListeners();

private:
    typedef std::pair<CStringId, std::vector<unsigned long>> TypeIds;

    Flash::IEventDispatcher* const dispatcher;
    // In the order the types were first added.
    std::vector<TypeIds> ids;
};
} // namespace FlashUtil
