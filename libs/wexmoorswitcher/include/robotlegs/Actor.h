#pragma once
// The base of models, services and helpers that announce what changed as events on their
// context's dispatcher.

namespace Flash
{
class Event;
class IEventDispatcher;
} // namespace Flash

namespace Robotlegs
{
class ServiceLocator;

class Actor
{
public:
    // Resolves the context's dispatcher from the locator; it is borrowed, not owned.
    explicit Actor(ServiceLocator& locator);
    virtual ~Actor();
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    // Forwarders bind this as a listener of another dispatcher to pass events on unchanged.
    // Without a dispatcher in the locator the event goes nowhere.
    void Dispatch(const Flash::Event& event);

protected:
    Flash::IEventDispatcher* dispatcher;
};
} // namespace Robotlegs
