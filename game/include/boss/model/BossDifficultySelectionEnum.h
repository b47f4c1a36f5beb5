#pragma once
// The three difficulties of a boss level, compared by identity.

#include "core/strings/CStringId.h"

class BossDifficultySelectionEnum
{
public:
    static const BossDifficultySelectionEnum EASY;
    static const BossDifficultySelectionEnum MEDIUM;
    static const BossDifficultySelectionEnum HARD;

    template <unsigned int N>
    constexpr explicit BossDifficultySelectionEnum(const char (&name)[N]) : name(name), id(name)
    {
    }
    BossDifficultySelectionEnum(const BossDifficultySelectionEnum&) = delete;
    BossDifficultySelectionEnum& operator=(const BossDifficultySelectionEnum&) = delete;

    const char* GetName() const { return name; }
    const CStringId& GetId() const { return id; }

    // "easy", "medium" or "hard", compared in that order; null for any other text.
    static const BossDifficultySelectionEnum* GetGameModeById(const char* name);

private:
    const char* name;
    CStringId id;
};
