#pragma once
// The phases of one pass of the pass processor, announced as each begins.

#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class PassPhaseEvent : public Flash::Event
{
public:
    static constexpr CStringId PASS_START{"GenericSwitcher::PassPhaseEvent::PASS_START"};
    static constexpr CStringId PRE_MATCH{"GenericSwitcher::PassPhaseEvent::PRE_MATCH"};
    static constexpr CStringId POST_MATCH{"GenericSwitcher::PassPhaseEvent::POST_MATCH"};
    static constexpr CStringId PRE_DROP{"GenericSwitcher::PassPhaseEvent::PRE_DROP"};

    explicit PassPhaseEvent(const CStringId& type) : Flash::Event(type) {}
};
} // namespace GenericSwitcher
