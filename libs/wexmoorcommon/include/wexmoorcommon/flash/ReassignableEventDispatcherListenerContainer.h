#pragma once
// Remembers one listener per event type on a dispatcher that its owner may replace: the owner
// removes all listeners, assigns the new dispatcher and adds its listeners again.

#include "core/base/SP.h"
#include "core/strings/CStringId.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

#include <utility>
#include <vector>

namespace FlashUtil
{
class ReassignableEventDispatcherListenerContainer
{
public:
    ReassignableEventDispatcherListenerContainer();
    ~ReassignableEventDispatcherListenerContainer();
    ReassignableEventDispatcherListenerContainer(const ReassignableEventDispatcherListenerContainer&) = delete;
    ReassignableEventDispatcherListenerContainer&
    operator=(const ReassignableEventDispatcherListenerContainer&) = delete;

    void SetDispatcher(const SP<Flash::IEventDispatcher>& value) { dispatcher = value; }
    const SP<Flash::IEventDispatcher>& GetDispatcher() const { return dispatcher; }

    // Without a dispatcher the listener is dropped. A second listener for a type takes the
    // place of the first, which leaves the dispatcher.
    void AddEventListener(const CStringId& type, const Flash::IEventDispatcher::Listener& listener);
    // Removes every remembered listener and lets go of the dispatcher.
    void RemoveAllListeners();

private:
    typedef std::pair<CStringId, unsigned long> TypeId;

    SP<Flash::IEventDispatcher> dispatcher;
    // In the order the types were first added.
    std::vector<TypeId> ids;
};
} // namespace FlashUtil
