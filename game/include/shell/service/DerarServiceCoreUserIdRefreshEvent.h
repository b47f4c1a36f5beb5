#pragma once
// The current user was refreshed; carries the low 32 bits of its core user id.

#include "wexmoorcommon/flash/Event.h"

class DerarServiceCoreUserIdRefreshEvent : public Flash::Event
{
public:
    static constexpr CStringId CORE_USER_ID_REFRESH{"DerarServiceCoreUserIdRefreshEvent::CORE_USER_ID_REFRESH"};

    // The low 32 bits of the 64-bit id.
    DerarServiceCoreUserIdRefreshEvent(const CStringId& type, unsigned int coreUserId)
        : Flash::Event(type), coreUserId(coreUserId)
    {
    }
    unsigned int GetCoreUserId() const { return coreUserId; }

private:
    unsigned int coreUserId;
};
