#pragma once
// A touch delivered to one scene object under the finger. The object's listeners leave it
// consumed, or clear consumed to let the touch go on to the next object below.

#include "wexmoorcommon/flash/Event.h"
#include "wexmoorcommon/touch/CTouchButton.h"

struct CAppTouch;

namespace Flash
{
class TouchEvent : public Event
{
public:
    static constexpr CStringId DOWN{"Flash::TouchEvent::DOWN"};
    static constexpr CStringId UP{"Flash::TouchEvent::UP"};
    static constexpr CStringId MOVE_INSIDE{"Flash::TouchEvent::MOVE_INSIDE"};
    static constexpr CStringId MOVE_OUTSIDE{"Flash::TouchEvent::MOVE_OUTSIDE"};

    // The type follows the button's result; a result without a type of its own is UP.
    TouchEvent(const CAppTouch& touch, CTouchButton::EButtonResult result);

    // Valid only during the dispatch.
    const CAppTouch& GetTouch() const { return touch; }

    bool IsConsumed() const { return consumed; }
    // Listeners get the event as const and still decide this.
    void SetConsumed(bool value) const { consumed = value; }

private:
    static const CStringId& TypeOf(CTouchButton::EButtonResult result);

    const CAppTouch& touch;
    mutable bool consumed;
};
} // namespace Flash
