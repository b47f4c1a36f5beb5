/*
 * Carries nothing beyond its type, so listeners learn of the drag but not its distance.
 */
#pragma once
// The map was dragged.

#include "wexmoorcommon/flash/Event.h"

class MapPanEvent : public Flash::Event
{
public:
    static constexpr CStringId PANNED{"MapPanEvent::PANNED"};

    explicit MapPanEvent(const CStringId& type) : Flash::Event(type) {}
};
