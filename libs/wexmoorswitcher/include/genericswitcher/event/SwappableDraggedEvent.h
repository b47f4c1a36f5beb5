/*
 * Reports a drag as one of four directions, naming neither the piece nor the target cell, so a
 * listener has to know the selected swappable already.
 */
#pragma once
// The player dragged from the selected swappable towards a neighbour.

#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class SwappableDraggedEvent : public Flash::Event
{
public:
    static constexpr CStringId DRAGGED{"GenericSwitcher::SwappableDraggedEvent::DRAGGED"};

    // Values start at 1, so 0 matches none of the four tests below.
    enum EDirection : int
    {
        LEFT = 1,
        RIGHT = 2,
        UP = 3,
        DOWN = 4,
    };

    explicit SwappableDraggedEvent(EDirection direction) : Flash::Event(DRAGGED), direction(direction) {}

    bool IsLeft() const { return direction == LEFT; }
    bool IsRight() const { return direction == RIGHT; }
    bool IsUp() const { return direction == UP; }
    bool IsDown() const { return direction == DOWN; }

    EDirection direction;
};
} // namespace GenericSwitcher
