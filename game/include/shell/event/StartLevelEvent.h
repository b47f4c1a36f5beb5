#pragma once
// Asks the shell to start a level on the board.

#include "wexmoorcommon/flash/Event.h"

class StartLevelEvent : public Flash::Event
{
public:
    static constexpr CStringId START_LEVEL{"StartLevelEvent::START_LEVEL"};

    StartLevelEvent(const CStringId& type, unsigned int levelId) : Flash::Event(type), levelId(levelId) {}

    unsigned int GetLevelId() const { return levelId; }

    unsigned int levelId;
};
