#pragma once
// Loads the current language: the language list, the file ending of the device language (or
// of a language picked by the debug key), then the ten tables into a cleared system.

class CLanguageCodeFileEndings;
class CLocalizationSystem;

class CLocalizationTableLoader
{
public:
    static const int NUM_TABLES = 10;
    // In load order; a later table overrides an earlier one key by key.
    static const char* const TABLE_NAMES[NUM_TABLES];
    // Filled with a table name and the language's ending.
    static const char* const TABLE_PATH_FORMAT;

    // debugLanguageIndex below 0 uses languageCode; otherwise it is reduced modulo the number
    // of languages (and stored back) and that entry's ending is used. A language without an
    // entry uses the base tables (the empty ending). Returns the ending used.
    static const char* Load(CLocalizationSystem& system, CLanguageCodeFileEndings& endings, const char* languagesPath,
                            const char* languageCode, int& debugLanguageIndex);
};
