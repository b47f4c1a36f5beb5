#pragma once
// Connects one view to its context: it listens on the context's dispatcher, calls its view and
// dispatches events on the view's behalf. Every listener it adds is taken back by Remove, so
// nothing of a mediator runs after its view is gone.

#include "wexmoorcommon/flash/AtomicEventDispatcherListenerContainer.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

namespace Flash
{
class Event;
}

namespace Robotlegs
{
class ServiceLocator;
class View;

class Mediator
{
public:
    // Listens for screen-size changes (unless told not to) and for the back and menu buttons.
    explicit Mediator(ServiceLocator& locator, bool ignoreScreenSizeChanged = false);
    virtual ~Mediator();
    Mediator(const Mediator&) = delete;
    Mediator& operator=(const Mediator&) = delete;

    // Derived mediators add their listeners in OnRegister.
    virtual void OnRegister() {}
    virtual void OnRemove() {}
    // By default the view hears the button itself.
    virtual void OnBackButtonPressed(const Flash::Event& event);
    virtual void OnMenuButtonPressed(const Flash::Event& event);
    // Each mediator keeps the view as its own derived type.
    virtual void OnSetDerivedView(View* view) = 0;

    void SetView(View* view);
    View* GetView() const { return view; }
    void Register();
    // OnRemove, then every listener this mediator added is taken back.
    void Remove();

    unsigned long AddContextListener(const CStringId& type, const Flash::IEventDispatcher::Listener& listener);
    // Views dispatch nothing themselves: what a mediator hears from its view also travels on
    // the context's dispatcher.
    unsigned long AddViewListener(const CStringId& type, const Flash::IEventDispatcher::Listener& listener);
    void RemoveListener(const CStringId& type, unsigned long id);

    void Dispatch(const Flash::Event& event);
    Flash::IEventDispatcher* GetEventDispatcher() const { return dispatcher; }

protected:
    View* view;
    Flash::IEventDispatcher* dispatcher;
    FlashUtil::AtomicEventDispatcherListenerContainer listeners;
};
} // namespace Robotlegs
