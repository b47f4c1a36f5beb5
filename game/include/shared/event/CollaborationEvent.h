#pragma once
// The player asks friends for help with a collaboration lock, or buys it open.

#include "wexmoorcommon/flash/Event.h"

class CollaborationEvent : public Flash::Event
{
public:
    static constexpr CStringId ASK{"CollaborationEvent::ASK"};
    static constexpr CStringId BUY{"CollaborationEvent::BUY"};

    CollaborationEvent(const CStringId& type, unsigned int collaborationId)
        : Flash::Event(type), collaborationId(collaborationId)
    {
    }

    unsigned int collaborationId;
};
