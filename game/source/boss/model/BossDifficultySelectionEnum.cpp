/*
 * Defines the boss difficulties as constant objects and finds one by its name. Callers receive a
 * pointer to the shared constant, which they must not delete, or null when the name is null or
 * matches none.
 */
#include "boss/model/BossDifficultySelectionEnum.h"

#include "core/strings/qvString.h"

constexpr BossDifficultySelectionEnum BossDifficultySelectionEnum::EASY("easy");
constexpr BossDifficultySelectionEnum BossDifficultySelectionEnum::MEDIUM("medium");
constexpr BossDifficultySelectionEnum BossDifficultySelectionEnum::HARD("hard");

const BossDifficultySelectionEnum* BossDifficultySelectionEnum::GetGameModeById(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const BossDifficultySelectionEnum* const all[] = {&EASY, &MEDIUM, &HARD};
    for (const BossDifficultySelectionEnum* difficulty : all)
    {
        if (qvStrCmp(name, difficulty->GetName()) == 0)
            return difficulty;
    }
    return nullptr;
}
