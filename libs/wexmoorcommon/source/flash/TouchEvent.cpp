/*
 * Wraps a touch in an event whose type follows from the button's answer, and which starts out
 * consumed.
 */
#include "wexmoorcommon/flash/TouchEvent.h"

namespace Flash
{
TouchEvent::TouchEvent(const CAppTouch& touch, CTouchButton::EButtonResult result)
    : Event(TypeOf(result)), touch(touch), consumed(true)
{
}

const CStringId& TouchEvent::TypeOf(CTouchButton::EButtonResult result)
{
    switch (result)
    {
    case CTouchButton::BUTTON_DOWN:
        return DOWN;
    case CTouchButton::BUTTON_MOVE_INSIDE:
        return MOVE_INSIDE;
    case CTouchButton::BUTTON_MOVE_OUTSIDE:
        return MOVE_OUTSIDE;
    // BUTTON_UP comes here, and so does BUTTON_NONE.
    default:
        return UP;
    }
}
} // namespace Flash
