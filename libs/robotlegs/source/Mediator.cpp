/*
 * Subscribes to size and button events at construction and passes them to the view through virtual
 * handlers. SetView comes before Register, so that OnRegister can already use the view. All
 * listeners share one container, which lets Remove take them back together.
 */
#include "robotlegs/Mediator.h"

#include "robotlegs/ScreenSizeChangedEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "robotlegs/View.h"
#include "wexmoorcommon/flash/ButtonPressedEvent.h"

namespace Robotlegs
{
Mediator::Mediator(ServiceLocator& locator, bool ignoreScreenSizeChanged)
    : view(nullptr), dispatcher(locator.Resolve<Flash::IEventDispatcher>()), listeners(dispatcher)
{
    if (!ignoreScreenSizeChanged)
    {
        listeners.AddEventListener(
            GenericSwitcher::ScreenSizeChangedEvent::SCREEN_SIZE_CHANGED,
            [this](const Flash::Event& event)
            {
                // Events can arrive between construction and SetView, while there is no view yet.
                // The cast relies on this event type being sent only as a ScreenSizeChangedEvent.
                if (view != nullptr)
                    view->ScreenSizeChanged(
                        static_cast<const GenericSwitcher::ScreenSizeChangedEvent&>(event).GetSize());
            });
    }
    listeners.AddEventListener(Flash::ButtonPressedEvent::BACK_BUTTON,
                               [this](const Flash::Event& event) { OnBackButtonPressed(event); });
    listeners.AddEventListener(Flash::ButtonPressedEvent::MENU_BUTTON,
                               [this](const Flash::Event& event) { OnMenuButtonPressed(event); });
}

Mediator::~Mediator() {}

void Mediator::OnBackButtonPressed(const Flash::Event& event)
{
    if (view != nullptr)
        view->BackButtonPressed(event);
}

void Mediator::OnMenuButtonPressed(const Flash::Event& event)
{
    if (view != nullptr)
        view->MenuButtonPressed(event);
}

void Mediator::SetView(View* newView)
{
    // Stored before the hook runs, so GetView already returns the new view inside
    // OnSetDerivedView.
    view = newView;
    OnSetDerivedView(newView);
}

void Mediator::Register() { OnRegister(); }

void Mediator::Remove()
{
    // OnRemove runs while the listeners are still in place, so events it dispatches can still
    // reach this mediator.
    OnRemove();
    listeners.RemoveAllListeners();
}

unsigned long Mediator::AddContextListener(const CStringId& type, const Flash::IEventDispatcher::Listener& listener)
{
    return listeners.AddEventListener(type, listener);
}

unsigned long Mediator::AddViewListener(const CStringId& type, const Flash::IEventDispatcher::Listener& listener)
{
    return listeners.AddEventListener(type, listener);
}

void Mediator::RemoveListener(const CStringId& type, unsigned long id) { listeners.RemoveEventListener(type, id); }

void Mediator::Dispatch(const Flash::Event& event)
{
    if (dispatcher != nullptr)
        dispatcher->DispatchEvent(event);
}
} // namespace Robotlegs
