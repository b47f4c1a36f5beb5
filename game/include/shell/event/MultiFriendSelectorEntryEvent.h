#pragma once
// A friend's row in the friend selector was ticked or unticked.

#include "wexmoorcommon/flash/Event.h"

class MultiFriendSelectorEntryEvent : public Flash::Event
{
public:
    static constexpr CStringId SELECTED{"MultiFriendSelectorEntryEvent::SELECTED"};
    static constexpr CStringId UNSELECTED{"MultiFriendSelectorEntryEvent::UNSELECTED"};

    MultiFriendSelectorEntryEvent(const CStringId& type, long long userId) : Flash::Event(type), userId(userId) {}

    long long userId;
};
