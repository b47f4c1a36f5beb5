#pragma once
// The shell's list of messages changed, a processing pass started, or it is time to look for new
// messages again.

#include "core/containers/CVector.h"
#include "vedozorari/message/CAppMessageManager.h"
#include "wexmoorcommon/flash/Event.h"

class MessagesModelEvent : public Flash::Event
{
public:
    static constexpr CStringId MODEL_CHANGED{"MessagesModelEvent::MODEL_CHANGED"};
    static constexpr CStringId MESSAGE_PROCESSING_STARTED{"MessagesModelEvent::MESSAGE_PROCESSING_STARTED"};
    static constexpr CStringId RECHECK_REQUIRED{"MessagesModelEvent::RECHECK_REQUIRED"};

    MessagesModelEvent(const CStringId& type, const CVector<Vedozorari::CAppMessage>& messages = {})
        : Flash::Event(type), messages(messages)
    {
    }

    // Empty except for MESSAGE_PROCESSING_STARTED, which carries the messages to process.
    CVector<Vedozorari::CAppMessage> messages;
};
