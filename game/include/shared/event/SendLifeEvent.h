#pragma once
// The player gives a life to friends; the shell reads only the receivers.

#include "core/containers/CVector.h"
#include "core/strings/CStringId.h"
#include "wexmoorcommon/flash/Event.h"

class SendLifeEvent : public Flash::Event
{
public:
    static constexpr CStringId SEND_LIFE{"SendLifeEvent::SEND_LIFE"};

    SendLifeEvent(const CStringId& type, const CVector<long long>& userIds, const CStringId& origin)
        : Flash::Event(type), userIds(userIds), origin(origin)
    {
    }

    CVector<long long> userIds;
    // Which button sent it.
    CStringId origin;
};
