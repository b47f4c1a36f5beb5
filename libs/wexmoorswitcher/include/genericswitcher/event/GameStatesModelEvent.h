#pragma once
// A saved game state was put back, or stepping back became possible or impossible.

#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class GameStatesModelEvent : public Flash::Event
{
public:
    static constexpr CStringId STATE_RECOVERED{"GenericSwitcher::GameStatesModelEvent::STATE_RECOVERED"};
    static constexpr CStringId RECOVER_AVAILABLE{"GenericSwitcher::GameStatesModelEvent::RECOVER_AVAILABLE"};
    static constexpr CStringId RECOVER_UNAVAILABLE{"GenericSwitcher::GameStatesModelEvent::RECOVER_UNAVAILABLE"};

    explicit GameStatesModelEvent(const CStringId& type) : Flash::Event(type) {}
};
} // namespace GenericSwitcher
