#pragma once
// Asks the shell to show a boss level's pre-level screen.

#include "wexmoorcommon/flash/Event.h"

class StartBossEvent : public Flash::Event
{
public:
    static constexpr CStringId START_BOSS{"StartBossEvent::START_BOSS"};

    StartBossEvent(const CStringId& type, unsigned int levelId) : Flash::Event(type), levelId(levelId) {}

    unsigned int GetLevelId() const { return levelId; }

    unsigned int levelId;
};
