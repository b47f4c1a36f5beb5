#pragma once
// The members of a level's description the game reads, each with the bound of what the game can
// use: the level file is read within them (Derar::CLevelFileReader), so that a file is refused at
// the first member past its bound, and nothing the levels do not use is kept.

#include "derar/leveldata/CLevelFileReader.h"

class LevelFileRules
{
public:
    // The game shows at most LevelLoadingService::MAX_LEVELS levels; a file may describe a few
    // episodes past the map.
    static const int MAX_LEVEL_ENTRIES = 1000;
    // A level carries a dozen members; a few more may come with a newer file.
    static const int MAX_LEVEL_MEMBERS = 32;
    // A mode's name, a booster's or a steal type's.
    static const int MAX_NAME_BYTES = 64;

    static const Derar::SLevelFileRules& Get();
};
