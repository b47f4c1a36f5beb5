#pragma once
// Reads a sound table into the sound registry: a "Sounds" root whose "Sound" children give a
// "name" and a "filename". Effects and music share the format; a later entry of the same name
// replaces the earlier file.

class CSounds;
class IFileLocator;

class CSoundsLoader
{
public:
    // Registers every entry as music or as an effect. File names go through the locator when
    // one is given and it finds them; otherwise they are used as written. A missing or
    // malformed table registers nothing and is logged; false then.
    static bool Load(CSounds& sounds, const char* path, IFileLocator* locator, bool music);
    static bool LoadSound(CSounds& sounds, const char* path, IFileLocator* locator);
    static bool LoadMusic(CSounds& sounds, const char* path, IFileLocator* locator);

    // The longest file name an entry may give.
    static constexpr unsigned int MAX_FILENAME_LENGTH = 255;
};
