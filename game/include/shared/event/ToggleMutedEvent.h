#pragma once
// The player switched music or sound effects on or off in a settings view.

#include "wexmoorcommon/flash/Event.h"

class ToggleMutedEvent : public Flash::Event
{
public:
    static constexpr CStringId TOGGLE_MUSIC_MUTED{"ToggleMutedEvent::TOGGLE_MUSIC_MUTED"};
    static constexpr CStringId TOGGLE_SOUND_MUTED{"ToggleMutedEvent::TOGGLE_SOUND_MUTED"};

    explicit ToggleMutedEvent(const CStringId& type) : Flash::Event(type) {}
};
