#pragma once
// The ids of the music the screens name. A stand-in until the sound subsystem lands: only the
// ids are here, and the bundle has no sounds or music for them yet.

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
