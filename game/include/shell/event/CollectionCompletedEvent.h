/*
 * Carries the completed collection's id to listeners by value, so a copied id stays usable after
 * the dispatch ends.
 */
#pragma once
// A level's reward completed a collection.

#include "wexmoorcommon/flash/Event.h"

class CollectionCompletedEvent : public Flash::Event
{
public:
    static constexpr CStringId COMPLETED{"CollectionCompletedEvent::COMPLETED"};

    CollectionCompletedEvent(const CStringId& type, unsigned int collectionId)
        : Flash::Event(type), collectionId(collectionId)
    {
    }

    unsigned int collectionId;
};
