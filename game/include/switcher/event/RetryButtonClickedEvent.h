#pragma once
// The retry button of a dialog at the end of a level.

#include "wexmoorcommon/flash/Event.h"

class RetryButtonClickedEvent : public Flash::Event
{
public:
    static constexpr CStringId RETRY_BUTTON_CLICKED{"RetryButtonClickedEvent::RETRY_BUTTON_CLICKED"};

    explicit RetryButtonClickedEvent(const CStringId& type) : Flash::Event(type) {}
};
