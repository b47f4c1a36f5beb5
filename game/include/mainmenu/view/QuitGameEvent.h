#pragma once
// The player confirmed leaving the game; the shell asks the application to end.

#include "wexmoorcommon/flash/Event.h"

class QuitGameEvent : public Flash::Event
{
public:
    static constexpr CStringId QUIT_GAME{"QuitGameEvent::QUIT_GAME"};

    explicit QuitGameEvent(const CStringId& type) : Flash::Event(type) {}
};
