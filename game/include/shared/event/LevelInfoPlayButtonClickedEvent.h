/*
 * Carries the id of the level to play; the sender passes the type explicitly, unlike events that
 * fix their own.
 */
#pragma once
// Play was pressed in a level-information dialog.

#include "wexmoorcommon/flash/Event.h"

class LevelInfoPlayButtonClickedEvent : public Flash::Event
{
public:
    static constexpr CStringId CLICKED{"LevelInfoPlayButtonClickedEvent::CLICKED"};

    LevelInfoPlayButtonClickedEvent(const CStringId& type, unsigned int levelId) : Flash::Event(type), levelId(levelId)
    {
    }

    unsigned int levelId;
};
