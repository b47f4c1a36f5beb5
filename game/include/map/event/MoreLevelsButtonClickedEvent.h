#pragma once
// The view of levels to come was tapped.

#include "wexmoorcommon/flash/Event.h"

class MoreLevelsButtonClickedEvent : public Flash::Event
{
public:
    static constexpr CStringId MORE_LEVELS_BUTTON_CLICKED{"MoreLevelsButtonClickedEvent::MORE_LEVELS_BUTTON_CLICKED"};

    explicit MoreLevelsButtonClickedEvent(const CStringId& type) : Flash::Event(type) {}
};
