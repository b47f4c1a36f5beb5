#pragma once
// New messages arrived (the fetched list), or messages were removed (an empty list).

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "vedozorari/message/CAppMessageManager.h"
#include "wexmoorcommon/flash/Event.h"

class DerarServiceMessageEvent : public Flash::Event
{
public:
    static constexpr CStringId MESSAGES_UPDATED{"DerarServiceMessageEvent::MESSAGES_UPDATED"};

    // The list is copied.
    DerarServiceMessageEvent(const CStringId& type, const CVector<Vedozorari::CAppMessage>& messages)
        : Flash::Event(type), messages(messages)
    {
    }
    const CVector<Vedozorari::CAppMessage>& GetMessages() const { return messages; }

private:
    CString text;
    CVector<Vedozorari::CAppMessage> messages;
};
