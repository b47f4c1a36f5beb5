#pragma once
// The game mode of a level. The library knows three modes and picks the board generator by
// them; the game defines further modes as objects of this class. Modes are compared by
// identity, never by name.

#include "core/strings/CStringId.h"

namespace GenericSwitcher
{
class GameModeEnum
{
public:
    static const GameModeEnum CLASSIC;
    static const GameModeEnum DROP_DOWN;
    static const GameModeEnum CLEAR_ITEMS;

    // Made from a literal so that every mode is ready before any code runs.
    template <unsigned int N>
    constexpr explicit GameModeEnum(const char (&name)[N]) : name(name), id(name)
    {
    }
    GameModeEnum(const GameModeEnum&) = delete;
    GameModeEnum& operator=(const GameModeEnum&) = delete;

    const char* GetName() const { return name; }
    const CStringId& GetId() const { return id; }

    // The library's mode with exactly this name ("classic", "drop_down", "clear_items"), or null.
    static const GameModeEnum* GetGameModeById(const char* name);

private:
    const char* name;
    CStringId id;
};
} // namespace GenericSwitcher
