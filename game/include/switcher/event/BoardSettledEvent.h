#pragma once
// The passes of a move are over and the board has come to rest.

#include "wexmoorcommon/flash/Event.h"

class BoardSettledEvent : public Flash::Event
{
public:
    static constexpr CStringId BOARD_SETTLED{"BoardSettledEvent::BOARD_SETTLED"};

    explicit BoardSettledEvent(const CStringId& type) : Flash::Event(type) {}
};
