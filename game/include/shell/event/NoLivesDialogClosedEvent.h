#pragma once
// The out-of-lives dialog closed, by its button or after asking friends for lives.

#include "wexmoorcommon/flash/Event.h"

class NoLivesDialogClosedEvent : public Flash::Event
{
public:
    static constexpr CStringId CLOSED_BY_CLICKING_BUTTON{"NoLivesDialogClosedEvent::CLOSED_BY_CLICKING_BUTTON"};
    static constexpr CStringId CLOSED_BY_SENDING_LIFE_REQUEST{
        "NoLivesDialogClosedEvent::CLOSED_BY_SENDING_LIFE_REQUEST"};

    explicit NoLivesDialogClosedEvent(const CStringId& type) : Flash::Event(type) {}
};
