#pragma once
// The player asked to synchronise with the backend while it is reachable.

#include "wexmoorcommon/flash/Event.h"

class SynchroniseWithServerEvent : public Flash::Event
{
public:
    static constexpr CStringId TRY_SYNCHRONISE{"SynchroniseWithServerEvent::TRY_SYNCHRONISE"};

    explicit SynchroniseWithServerEvent(const CStringId& type) : Flash::Event(type) {}
};
