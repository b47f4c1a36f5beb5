#pragma once
// An entry's accept or reject button was tapped; the payload is the entry.

#include "wexmoorcommon/flash/Event.h"

class MessageView;

class MessageViewEvent : public Flash::Event
{
public:
    static constexpr CStringId ACCEPT_BUTTON_CLICKED{"MessageViewEvent::ACCEPT_BUTTON_CLICKED"};
    static constexpr CStringId REJECT_BUTTON_CLICKED{"MessageViewEvent::REJECT_BUTTON_CLICKED"};

    MessageViewEvent(const CStringId& type, MessageView& view) : Flash::Event(type), view(view) {}

    MessageView& view;
};
