#pragma once
// A level's station was tapped on the map (or the map moved the player on to it).

#include "wexmoorcommon/flash/Event.h"

class LevelClickedOnMapEvent : public Flash::Event
{
public:
    static constexpr CStringId LEVEL_CLICKED_ON_MAP{"LevelClickedOnMapEvent::LEVEL_CLICKED_ON_MAP"};

    LevelClickedOnMapEvent(const CStringId& type, unsigned int levelId) : Flash::Event(type), levelId(levelId) {}

    unsigned int GetLevelId() const { return levelId; }

private:
    unsigned int levelId;
};
