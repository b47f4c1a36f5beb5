#pragma once
// Asks the shell to save a settings object for the current user.

#include "wexmoorcommon/flash/Event.h"

class IJsonSerialisable;

class SerialisableEvent : public Flash::Event
{
public:
    static constexpr CStringId SAVE{"SerialisableEvent::SAVE"};

    SerialisableEvent(const CStringId& type, IJsonSerialisable& serialisable)
        : Flash::Event(type), serialisable(serialisable)
    {
    }

    // Borrowed; valid only during the dispatch.
    IJsonSerialisable& serialisable;
};
