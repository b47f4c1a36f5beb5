#pragma once
// The main menu's play button: the shell shows the level map.

#include "wexmoorcommon/flash/Event.h"

class PlayGameEvent : public Flash::Event
{
public:
    static constexpr CStringId PLAY{"PlayGameEvent::PLAY"};

    explicit PlayGameEvent(const CStringId& type) : Flash::Event(type) {}
};
