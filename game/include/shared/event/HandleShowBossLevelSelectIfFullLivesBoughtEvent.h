#pragma once
// The player bought a full set of lives; a boss level offers its difficulties again.

#include "wexmoorcommon/flash/Event.h"

class HandleShowBossLevelSelectIfFullLivesBoughtEvent : public Flash::Event
{
public:
    static constexpr CStringId PURCHASE_COMPLETE{"HandleShowBossLevelSelectIfFullLivesBoughtEvent::PURCHASE_COMPLETE"};

    explicit HandleShowBossLevelSelectIfFullLivesBoughtEvent(const CStringId& type) : Flash::Event(type) {}
};
