#pragma once
// A dialog at the end of a level was closed; the shell leaves the level.

#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class GameOverDialogClosedEvent : public Flash::Event
{
public:
    static constexpr CStringId CLOSED{"GenericSwitcher::GameOverDialogClosedEvent::CLOSED"};

    explicit GameOverDialogClosedEvent(const CStringId& type) : Flash::Event(type) {}
};
} // namespace GenericSwitcher
