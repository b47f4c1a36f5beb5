#pragma once
// The collection manager's news: the collectibles or the collections' status changed.

#include "wexmoorcommon/flash/Event.h"

class CollectionManagerEvent : public Flash::Event
{
public:
    static constexpr CStringId COLLECTIBLES_UPDATED{"CollectionManagerEvent::COLLECTIBLES_UPDATED"};
    static constexpr CStringId COLLECTION_STATUS_CHANGED{"CollectionManagerEvent::COLLECTION_STATUS_CHANGED"};

    explicit CollectionManagerEvent(const CStringId& type) : Flash::Event(type) {}
};
