#pragma once
// The player's backend user id became known or changed.

#include "wexmoorcommon/flash/Event.h"

class CoreUserIdRefreshEvent : public Flash::Event
{
public:
    static constexpr CStringId CORE_USER_ID_REFRESH{"CoreUserIdRefreshEvent::CORE_USER_ID_REFRESH"};

    explicit CoreUserIdRefreshEvent(unsigned int coreUserId)
        : Flash::Event(CORE_USER_ID_REFRESH), coreUserId(coreUserId)
    {
    }

    unsigned int GetCoreUserId() const { return coreUserId; }

    unsigned int coreUserId;
};
