#pragma once
// Reads the localization tables: CSV files of records "key","text", where a backslash takes
// the next byte literally and everything between a field's quotes (line breaks, commas) is
// kept.

class CLocalizationSystem;

class CLocalizationParser
{
public:
    // Keys hold at most 255 bytes and texts at most 32767 (after escapes); a longer record is
    // skipped and logged.
    static const int KEY_BUFFER_SIZE = 256;
    static const int TEXT_BUFFER_SIZE = 32768;

    // A missing or empty file adds nothing.
    static void ParseCsv(CLocalizationSystem* system, const char* path);
    // Adds every complete record of exactly size bytes; name is used in messages.
    static void ParseCsv(CLocalizationSystem& system, const char* data, unsigned int size,
                         const char* name = "(buffer)");
};
