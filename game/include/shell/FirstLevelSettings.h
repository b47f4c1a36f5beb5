#pragma once
// Until the map exists, loading leads straight into one level: level 1 of the bundle, or the
// level file given on the command line, with a fixed first seed when one is given. Off unless
// the host turns it on, so that a shell made by a test stays empty.

#include <string>

class FirstLevelSettings
{
public:
    static constexpr const char* DEFAULT_LEVEL_FILE = "res/levels/level1.json";

    static void Enable(const std::string& levelFile, bool hasSeed, unsigned int seed);
    static void Disable();
    static bool IsEnabled();
    // The bundle's level 1 when no file was given.
    static const std::string& GetLevelFile();
    static bool HasSeed();
    static unsigned int GetSeed();
};
