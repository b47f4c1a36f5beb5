#pragma once
// Asks the shell to open the message centre.

#include "wexmoorcommon/flash/Event.h"

class ShowMessagesViewEvent : public Flash::Event
{
public:
    static constexpr CStringId SHOW_MESSAGES_VIEW{"ShowMessagesViewEvent::SHOW_MESSAGES_VIEW"};

    explicit ShowMessagesViewEvent(const CStringId& type) : Flash::Event(type) {}
};
