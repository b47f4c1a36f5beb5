/*
 * Carries the tapped portrait's user id by value under one fixed event type, so a listener can
 * read it after the dispatch too.
 */
#pragma once
// A portrait's send-life button was tapped.

#include "wexmoorcommon/flash/Event.h"

class SendLifeButtonClickedEvent : public Flash::Event
{
public:
    static constexpr CStringId SEND_LIFE_BUTTON_CLICKED{"SendLifeButtonClickedEvent::SEND_LIFE_BUTTON_CLICKED"};

    explicit SendLifeButtonClickedEvent(long long userId) : Flash::Event(SEND_LIFE_BUTTON_CLICKED), userId(userId) {}

    long long GetUserId() const { return userId; }

private:
    long long userId;
};
