#pragma once
// The pass processor has finished the passes of a move: the board is still.

#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class PassProcessorEvent : public Flash::Event
{
public:
    static constexpr CStringId COMPLETE{"GenericSwitcher::PassProcessorEvent::COMPLETE"};

    explicit PassProcessorEvent(const CStringId& type) : Flash::Event(type) {}
};
} // namespace GenericSwitcher
