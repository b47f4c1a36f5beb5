#pragma once
// The player asked to leave the level.

#include "wexmoorcommon/flash/Event.h"

class QuitButtonClickedEvent : public Flash::Event
{
public:
    static constexpr CStringId CLICKED{"QuitButtonClickedEvent::CLICKED"};

    explicit QuitButtonClickedEvent(const CStringId& type) : Flash::Event(type) {}
};
