/*
 * Carries nothing but its type, so a listener tells a show request from a hide request by that
 * alone.
 */
#pragma once
// Requests to the shell's bottom bar.

#include "wexmoorcommon/flash/Event.h"

class BottomBarEvent : public Flash::Event
{
public:
    static constexpr CStringId SHOW_BOTTOM_BAR{"BottomBarEvent::SHOW_BOTTOM_BAR"};
    static constexpr CStringId HIDE_BOTTOM_BAR{"BottomBarEvent::HIDE_BOTTOM_BAR"};

    explicit BottomBarEvent(const CStringId& type) : Flash::Event(type) {}
};
