#pragma once
// A mediator's listener on one button's touch-up, taken back when the mediator goes; the button
// belongs to the view, which outlives its mediator.

#include "wexmoorcommon/flash/IEventDispatcher.h"

namespace GenericSwitcher
{
class ButtonViewController;
}

class ButtonListener
{
public:
    // Nothing for a null button.
    void Listen(GenericSwitcher::ButtonViewController* button, const Flash::IEventDispatcher::Listener& listener);
    void Remove();

private:
    GenericSwitcher::ButtonViewController* button = nullptr;
    unsigned long id = 0;
};
