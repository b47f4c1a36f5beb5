#pragma once
// The base of the shell's context and of every screen module's context: it finds its event
// dispatcher in the locator it is given and owns the map of views to mediators. Derived
// contexts map events to commands in Startup and advance their asynchronous commands in Update.

#include "robotlegs/MediatorMap.h"

class CTimer;

namespace Flash
{
class IEventDispatcher;
}

namespace Robotlegs
{
class ServiceLocator;

class Context
{
public:
    // The locator is borrowed and outlives the context; it must hold the dispatcher already.
    explicit Context(ServiceLocator& locator);
    virtual ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    virtual void Startup() = 0;
    virtual void Shutdown() = 0;
    virtual void Update(const CTimer& timer) = 0;

    ServiceLocator& GetLocator() const { return locator; }
    Flash::IEventDispatcher* GetEventDispatcher() const { return dispatcher; }
    MediatorMap& GetMediatorMap() { return mediatorMap; }

protected:
    ServiceLocator& locator;
    Flash::IEventDispatcher* dispatcher;
    MediatorMap mediatorMap;
};
} // namespace Robotlegs
