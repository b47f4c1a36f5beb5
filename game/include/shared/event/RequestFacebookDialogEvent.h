#pragma once
// The player asked to connect to the social network.

#include "wexmoorcommon/flash/Event.h"

class RequestFacebookDialogEvent : public Flash::Event
{
public:
    static constexpr CStringId REQUEST{"RequestFacebookDialogEvent::REQUEST"};

    explicit RequestFacebookDialogEvent(const CStringId& type) : Flash::Event(type) {}
};
