#pragma once
// The base of synchronous commands: built on the stack by a context's listener with the
// locator (and the triggering event when it needs one), executed at once and let go.
// Concrete commands resolve their models and services in their constructors.

namespace Flash
{
class IEventDispatcher;
}

namespace Robotlegs
{
class ServiceLocator;

class Command
{
public:
    explicit Command(ServiceLocator& locator);
    virtual ~Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    virtual void Execute() = 0;

protected:
    ServiceLocator& locator;
    Flash::IEventDispatcher* dispatcher;
};
} // namespace Robotlegs
