#pragma once
// The friend selector sent its request.

#include "wexmoorcommon/flash/Event.h"

class MultiFriendSelectorViewEvent : public Flash::Event
{
public:
    static constexpr CStringId SENT{"MultiFriendSelectorViewEvent::SENT"};

    explicit MultiFriendSelectorViewEvent(const CStringId& type) : Flash::Event(type) {}
};
