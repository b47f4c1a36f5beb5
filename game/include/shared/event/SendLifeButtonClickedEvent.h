#pragma once
// A friend's send-life button was pressed, on a toplist card or a portrait frame on the map.

#include "core/strings/CStringId.h"
#include "wexmoorcommon/flash/Event.h"

class SendLifeButtonClickedEvent : public Flash::Event
{
public:
    static constexpr CStringId SEND_LIFE_BUTTON_CLICKED{"SendLifeButtonClickedEvent::SEND_LIFE_BUTTON_CLICKED"};

    SendLifeButtonClickedEvent(const CStringId& type, long long userId) : Flash::Event(type), userId(userId) {}

    long long userId;
};
