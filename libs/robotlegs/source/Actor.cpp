/*
 * Looks up the dispatcher once at construction; if the locator has none, Dispatch drops the event
 * silently.
 */
#include "robotlegs/Actor.h"

#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

namespace Robotlegs
{
Actor::Actor(ServiceLocator& locator) : dispatcher(locator.Resolve<Flash::IEventDispatcher>()) {}

Actor::~Actor() {}

void Actor::Dispatch(const Flash::Event& event)
{
    if (dispatcher != nullptr)
        dispatcher->DispatchEvent(event);
}
} // namespace Robotlegs
