#pragma once
// The boss difficulty dialog is to be shown for a level, a difficulty was chosen in it, or it
// was closed (its cross or the back button) without a choice.

#include "wexmoorcommon/flash/Event.h"

class BossDifficultySelectionEnum;

class BossEvent : public Flash::Event
{
public:
    static constexpr CStringId SHOW_DIFFICULTY_SELECTION{"BossEvent::SHOW_DIFFICULTY_SELECTION"};
    static constexpr CStringId DIFFICULTY_SELECTED{"BossEvent::DIFFICULTY_SELECTED"};
    static constexpr CStringId DIFFICULTY_SELECTION_CLOSED{"BossEvent::DIFFICULTY_SELECTION_CLOSED"};

    BossEvent(const CStringId& type, unsigned int levelId, const BossDifficultySelectionEnum* difficulty)
        : Flash::Event(type), levelId(levelId), difficulty(difficulty)
    {
    }

    unsigned int levelId;
    // One of the three static values.
    const BossDifficultySelectionEnum* difficulty;
};
