#pragma once
// The first look for messages found none.

#include "wexmoorcommon/flash/Event.h"

class MessagesOnStartupEvent : public Flash::Event
{
public:
    static constexpr CStringId NO_MESSAGES_RECEIVED_ON_STARTUP{
        "MessagesOnStartupEvent::NO_MESSAGES_RECEIVED_ON_STARTUP"};

    explicit MessagesOnStartupEvent(const CStringId& type) : Flash::Event(type) {}
};
