#pragma once
// The game's own game modes. Level data names them; everything else compares the objects.

#include "genericswitcher/model/GameModeEnum.h"

class GrellGameModeEnum
{
public:
    static const GenericSwitcher::GameModeEnum GRELL_CLASSIC;
    static const GenericSwitcher::GameModeEnum GRELL_BOSS;
    static const GenericSwitcher::GameModeEnum GRELL_COLLECTION;

    // The game's mode of exactly this name, else the library's mode of that name, else null.
    static const GenericSwitcher::GameModeEnum* GetGameModeById(const char* id);
};
