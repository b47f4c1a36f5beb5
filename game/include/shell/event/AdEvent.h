#pragma once
// Asks whoever shows adverts to look again whether one is available.

#include "wexmoorcommon/flash/Event.h"

class AdEvent : public Flash::Event
{
public:
    static constexpr CStringId UPDATE_AD_AVAILABILITY{"AdEvent::UPDATE_AD_AVAILABILITY"};

    explicit AdEvent(const CStringId& type) : Flash::Event(type) {}
};
