#pragma once
// A debug key, sent into the current screen module.

#include "wexmoorcommon/flash/Event.h"

class DebugKeyPressedEvent : public Flash::Event
{
public:
    static constexpr CStringId DEBUG_KEY_PRESSED{"DebugKeyPressedEvent::DEBUG_KEY_PRESSED"};

    DebugKeyPressedEvent(const CStringId& type, int keyCode) : Flash::Event(type), keyCode(keyCode) {}

    int keyCode;
};
