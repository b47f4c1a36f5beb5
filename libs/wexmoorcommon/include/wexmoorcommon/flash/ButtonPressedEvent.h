#pragma once
// The device's back or menu button; screens answer it through their mediators.

#include "wexmoorcommon/flash/Event.h"

namespace Flash
{
class ButtonPressedEvent : public Event
{
public:
    static constexpr CStringId BACK_BUTTON{"Flash::ButtonPressedEvent::BACK_BUTTON"};
    static constexpr CStringId MENU_BUTTON{"Flash::ButtonPressedEvent::MENU_BUTTON"};

    explicit ButtonPressedEvent(const CStringId& type) : Event(type) {}
};
} // namespace Flash
