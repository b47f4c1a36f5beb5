#pragma once
// Requests to the booster confirmation panel: show or hide it, or restore it as it was before
// a swipe covered the level.

#include "wexmoorcommon/flash/Event.h"

class BoosterSelectViewEvent : public Flash::Event
{
public:
    static constexpr CStringId BOOSTER_SELECT_REQUEST_SHOW{"BoosterSelectViewEvent::BOOSTER_SELECT_REQUEST_SHOW"};
    static constexpr CStringId BOOSTER_SELECT_REQUEST_HIDE{"BoosterSelectViewEvent::BOOSTER_SELECT_REQUEST_HIDE"};
    static constexpr CStringId BOOSTER_SELECT_REQUEST_RESTORE{"BoosterSelectViewEvent::BOOSTER_SELECT_REQUEST_RESTORE"};

    explicit BoosterSelectViewEvent(const CStringId& type) : Flash::Event(type) {}
};
