#pragma once
// Asks the shell to show the main menu.

#include "wexmoorcommon/flash/Event.h"

class StartMainMenuEvent : public Flash::Event
{
public:
    static constexpr CStringId START_MAINMENU{"StartMainMenuEvent::START_MAINMENU"};

    explicit StartMainMenuEvent(const CStringId& type) : Flash::Event(type) {}
};
