#pragma once
// The board could not be filled for the level; the game ends.

#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class BoardCreationFailedEvent : public Flash::Event
{
public:
    static constexpr CStringId BOARD_CREATION_FAILED{
        "GenericSwitcher::BoardCreationFailedEvent::BOARD_CREATION_FAILED"};

    explicit BoardCreationFailedEvent(const CStringId& type) : Flash::Event(type) {}
};
} // namespace GenericSwitcher
