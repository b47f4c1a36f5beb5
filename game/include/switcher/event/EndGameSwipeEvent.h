#pragma once
// The level ran out of moves without being won: the offer of extra moves opens, or closes again
// after a purchase.

#include "wexmoorcommon/flash/Event.h"

class EndGameSwipeEvent : public Flash::Event
{
public:
    static constexpr CStringId SHOW_END_GAME_SWIPE{"EndGameSwipeEvent::SHOW_END_GAME_SWIPE"};
    static constexpr CStringId HIDE_END_GAME_SWIPE{"EndGameSwipeEvent::HIDE_END_GAME_SWIPE"};

    explicit EndGameSwipeEvent(const CStringId& type) : Flash::Event(type) {}
};
