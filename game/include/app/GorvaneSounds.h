#pragma once
// The ids of the game's sounds and music.

#include "core/strings/CStringId.h"

class GorvaneSounds
{
public:
    // Keeps the music that plays.
    static constexpr CStringId NO_SOUND{};
    static constexpr CStringId InGame{"InGame"};
    static constexpr CStringId Boss_InGame{"Boss_InGame"};
    static constexpr CStringId Map{"Map"};
};
