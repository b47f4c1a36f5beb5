/*
 * Holds one set of first-level options for the whole process behind static functions. Enable
 * overwrites every field and Disable puts the defaults back, so nothing carries over from an
 * earlier call.
 */
#include "shell/FirstLevelSettings.h"

namespace
{
struct SSettings
{
    bool enabled = false;
    bool levelFileGiven = false;
    std::string levelFile = FirstLevelSettings::DEFAULT_LEVEL_FILE;
    bool hasSeed = false;
    unsigned int seed = 0;
};

SSettings& Settings()
{
    static SSettings settings;
    return settings;
}
} // namespace

void FirstLevelSettings::Enable(const std::string& levelFile, bool hasSeed, unsigned int seed)
{
    SSettings& settings = Settings();
    settings.enabled = true;
    settings.levelFileGiven = !levelFile.empty();
    // An empty name selects the default file, and levelFileGiven stays false so that callers can
    // tell the two cases apart.
    settings.levelFile = levelFile.empty() ? std::string(DEFAULT_LEVEL_FILE) : levelFile;
    settings.hasSeed = hasSeed;
    settings.seed = seed;
}

void FirstLevelSettings::Disable() { Settings() = SSettings(); }

bool FirstLevelSettings::IsEnabled() { return Settings().enabled; }

bool FirstLevelSettings::IsLevelFileGiven() { return Settings().enabled && Settings().levelFileGiven; }

// Refers to the shared string itself, so the text changes with the next Enable or Disable; copy it
// to keep it.
const std::string& FirstLevelSettings::GetLevelFile() { return Settings().levelFile; }

bool FirstLevelSettings::HasSeed() { return Settings().hasSeed; }

unsigned int FirstLevelSettings::GetSeed() { return Settings().seed; }
