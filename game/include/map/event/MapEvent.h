#pragma once
// The map's request to play a level, sent to the shell.

#include "wexmoorcommon/flash/Event.h"

class MapEvent : public Flash::Event
{
public:
    static constexpr CStringId LEVEL_SELECTED{"MapEvent::LEVEL_SELECTED"};

    MapEvent(const CStringId& type, unsigned int levelId) : Flash::Event(type), levelId(levelId) {}

    unsigned int GetLevelId() const { return levelId; }

private:
    unsigned int levelId;
};
