#pragma once
// One entry of the language list: a device language code and the ending that its table files
// carry ("de" -> "_de").

#include "core/strings/CStaticString.h"

class CLanguageCodeFileEnding
{
public:
    static const int MAX_LENGTH = 15;

    // Both texts are cut to 15 bytes.
    CLanguageCodeFileEnding(const char* languageCode, const char* fileEnding, bool bitmapFont);

    const char* GetLanguageCode() const { return languageCode.Get(); }
    const char* GetFileEnding() const { return fileEnding.Get(); }
    // Kept for callers; the engine does not consult it.
    bool UsesBitmapFont() const { return bitmapFont; }

private:
    CStaticString<MAX_LENGTH + 1> languageCode;
    CStaticString<MAX_LENGTH + 1> fileEnding;
    bool bitmapFont;
};
