#pragma once
// A development key the application driver hands to the current screen module, for screens
// that offer shortcuts of their own while the game is developed.

#include "wexmoorcommon/flash/Event.h"

class DebugKeyPressedEvent : public Flash::Event
{
public:
    static constexpr CStringId DEBUG_KEY_PRESSED{"DebugKeyPressedEvent::DEBUG_KEY_PRESSED"};

    DebugKeyPressedEvent(const CStringId& type, int key) : Flash::Event(type), key(key) {}

    int key;
};
