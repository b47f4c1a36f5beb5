#pragma once
// The stages of one game of a level, from its preparation to its end.

#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class GameEvent : public Flash::Event
{
public:
    static constexpr CStringId PREPARE_GAME{"GenericSwitcher::GameEvent::PREPARE_GAME"};
    static constexpr CStringId GAME_PREPARED{"GenericSwitcher::GameEvent::GAME_PREPARED"};
    static constexpr CStringId GAME_STARTED{"GenericSwitcher::GameEvent::GAME_STARTED"};
    static constexpr CStringId GAME_ENDING{"GenericSwitcher::GameEvent::GAME_ENDING"};
    static constexpr CStringId GAME_ENDED{"GenericSwitcher::GameEvent::GAME_ENDED"};

    explicit GameEvent(const CStringId& type) : Flash::Event(type) {}
};
} // namespace GenericSwitcher
