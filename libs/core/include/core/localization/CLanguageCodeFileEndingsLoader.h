#pragma once
// Reads the language list file: <Languages> with one <Language languageCode="de"
// localizationFileEnding="_de" bitmapFont="true"/> per language.

class CLanguageCodeFileEndings;

class CLanguageCodeFileEndingsLoader
{
public:
    // Clears the list first; a missing file or another root leaves it empty (logged).
    static void Load(CLanguageCodeFileEndings& list, const char* path);
};
