/*
 * Ties one touch-up listener to a button and remembers both, so the owner can take it off again; a
 * null button is accepted.
 */
#include "shell/view/buying/ButtonListener.h"

#include "genericswitcher/view/ButtonViewController.h"
#include "wexmoorcommon/flash/TouchEvent.h"

void ButtonListener::Listen(GenericSwitcher::ButtonViewController* target,
                            const Flash::IEventDispatcher::Listener& listener)
{
    button = target;
    if (button != nullptr)
        id = button->AddEventListener(Flash::TouchEvent::UP, listener);
}

void ButtonListener::Remove()
{
    if (button != nullptr)
        button->RemoveEventListener(Flash::TouchEvent::UP, id);
    // Forgetting the button makes a second Remove harmless.
    button = nullptr;
}
