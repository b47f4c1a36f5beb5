#pragma once
// A view of the map opened the collections.

#include "wexmoorcommon/flash/Event.h"

class ShowCollectionEvent : public Flash::Event
{
public:
    static constexpr CStringId SHOW_COLLECTION{"ShowCollectionEvent::SHOW_COLLECTION"};

    explicit ShowCollectionEvent(const CStringId& type) : Flash::Event(type) {}
};
