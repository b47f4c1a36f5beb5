#pragma once
// The player accepted or rejected a message in the message centre.

#include "wexmoorcommon/flash/Event.h"

class MessagesEvent : public Flash::Event
{
public:
    static constexpr CStringId ACCEPT_MESSAGE{"MessagesEvent::ACCEPT_MESSAGE"};
    static constexpr CStringId REJECT_MESSAGE{"MessagesEvent::REJECT_MESSAGE"};

    MessagesEvent(const CStringId& type, long long messageId) : Flash::Event(type), messageId(messageId) {}

    long long messageId;
};
