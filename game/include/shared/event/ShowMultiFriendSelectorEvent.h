#pragma once
// Asks the shell to open the friend selector for a purpose.

#include "wexmoorcommon/flash/Event.h"

class ShowMultiFriendSelectorEvent : public Flash::Event
{
public:
    static constexpr CStringId COLLABORATION{"ShowMultiFriendSelectorEvent::COLLABORATION"};
    static constexpr CStringId ASK_LIVES{"ShowMultiFriendSelectorEvent::ASK_LIVES"};
    static constexpr CStringId SELECT_INVITE{"ShowMultiFriendSelectorEvent::SELECT_INVITE"};

    explicit ShowMultiFriendSelectorEvent(const CStringId& type) : Flash::Event(type) {}
};
