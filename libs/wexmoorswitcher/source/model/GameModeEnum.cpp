/*
 * Defines the game modes as constant-initialized objects, usable even while other statics are
 * being constructed, and looks them up by name.
 */
#include "genericswitcher/model/GameModeEnum.h"

#include <cstring>

namespace GenericSwitcher
{
constinit const GameModeEnum GameModeEnum::CLASSIC("classic");
constinit const GameModeEnum GameModeEnum::DROP_DOWN("drop_down");
constinit const GameModeEnum GameModeEnum::CLEAR_ITEMS("clear_items");

const GameModeEnum* GameModeEnum::GetGameModeById(const char* name)
{
    if (name == nullptr)
        return nullptr;
    static const GameModeEnum* const MODES[] = {&CLASSIC, &DROP_DOWN, &CLEAR_ITEMS};
    for (const GameModeEnum* mode : MODES)
    {
        // The comparison is case-sensitive; an unknown name gives null, just as a null name does.
        if (std::strcmp(name, mode->GetName()) == 0)
            return mode;
    }
    return nullptr;
}
} // namespace GenericSwitcher
