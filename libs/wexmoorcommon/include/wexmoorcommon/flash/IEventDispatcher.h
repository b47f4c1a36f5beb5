#pragma once
// Where listeners register for event types and events are sent to them. Listener ids come
// from one counter for the whole process, so an id names one registration everywhere.

#include <functional>

class CStringId;

namespace Flash
{
class Event;

class IEventDispatcher
{
public:
    typedef std::function<void(const Event&)> Listener;

    virtual ~IEventDispatcher() {}

    // The id that removes the listener again.
    virtual unsigned long AddEventListener(const CStringId& type, const Listener& listener) = 0;
    // An id that is not registered for type changes nothing.
    virtual void RemoveEventListener(const CStringId& type, unsigned long id) = 0;
    virtual bool HasEventListener(const CStringId& type) = 0;
    // Calls the type's listeners at once, in the order they were added.
    virtual void DispatchEvent(const Event& event) = 0;
};
} // namespace Flash
