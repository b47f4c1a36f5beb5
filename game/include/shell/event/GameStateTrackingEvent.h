#pragma once
// The player moved to a level or back to the map.

#include "wexmoorcommon/flash/Event.h"

class GameStateTrackingEvent : public Flash::Event
{
public:
    static constexpr CStringId MOVE_TO_GAME_STATE{"GameStateTrackingEvent::MOVE_TO_GAME_STATE"};
    static constexpr CStringId MOVE_TO_MAP_STATE{"GameStateTrackingEvent::MOVE_TO_MAP_STATE"};

    explicit GameStateTrackingEvent(const CStringId& type) : Flash::Event(type) {}
};
