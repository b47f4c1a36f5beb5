#pragma once
// The collections view of the map was closed.

#include "wexmoorcommon/flash/Event.h"

class CollectionViewEvent : public Flash::Event
{
public:
    static constexpr CStringId COLLECTION_VIEW_CLOSED{"CollectionViewEvent::COLLECTION_VIEW_CLOSED"};

    explicit CollectionViewEvent(const CStringId& type) : Flash::Event(type) {}
};
