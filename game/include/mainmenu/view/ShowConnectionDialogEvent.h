#pragma once
// The settings panel's social-network action, inside the main menu.

#include "wexmoorcommon/flash/Event.h"

class ShowConnectionDialogEvent : public Flash::Event
{
public:
    static constexpr CStringId SHOW_CONNECTION_DIALOG{"ShowConnectionDialogEvent::SHOW_CONNECTION_DIALOG"};

    explicit ShowConnectionDialogEvent(const CStringId& type) : Flash::Event(type) {}
};
