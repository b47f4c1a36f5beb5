#pragma once
// The info panel has counted an item target's progress up on screen.

#include "wexmoorcommon/flash/Event.h"

class ProgressUpdatedInViewEvent : public Flash::Event
{
public:
    static constexpr CStringId UPDATED{"ProgressUpdatedInViewEvent::UPDATED"};

    explicit ProgressUpdatedInViewEvent(const CStringId& type) : Flash::Event(type) {}
};
