#pragma once
// The collection preview of a level was passed; the level's own dialog follows.

#include "wexmoorcommon/flash/Event.h"

class CollectionLevelSelectedEvent : public Flash::Event
{
public:
    static constexpr CStringId SELECTED{"CollectionLevelSelectedEvent::SELECTED"};

    CollectionLevelSelectedEvent(const CStringId& type, unsigned int levelId) : Flash::Event(type), levelId(levelId) {}

    unsigned int GetLevelId() const { return levelId; }

private:
    unsigned int levelId;
};
