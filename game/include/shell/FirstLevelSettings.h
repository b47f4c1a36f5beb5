#pragma once
// The host's choice of the first level: the level file given on the command line (loading then
// leads straight into it instead of the main menu), with a fixed first seed when one is given.
// Off unless the host turns it on, so that a shell made by a test starts no level.

#include <string>

class FirstLevelSettings
{
public:
    static constexpr const char* DEFAULT_LEVEL_FILE = "res/levels/level1.json";

    static void Enable(const std::string& levelFile, bool hasSeed, unsigned int seed);
    static void Disable();
    static bool IsEnabled();
    // Whether the host named a level file, which loading then starts at once.
    static bool IsLevelFileGiven();
    // The bundle's level 1 when no file was given.
    static const std::string& GetLevelFile();
    static bool HasSeed();
    static unsigned int GetSeed();
};
