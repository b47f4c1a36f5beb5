#pragma once
// The base of models, services and helpers that announce their changes as events on the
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
    explicit Actor(ServiceLocator& locator);
    virtual ~Actor();

    // Also bound as a listener of another dispatcher to pass its events on unchanged.
    void Dispatch(const Flash::Event& event);

    Flash::IEventDispatcher* GetEventDispatcher() const { return dispatcher; }

protected:
    Flash::IEventDispatcher* dispatcher;
};
} // namespace Robotlegs
