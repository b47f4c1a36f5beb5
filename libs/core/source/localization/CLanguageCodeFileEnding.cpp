/*
 * Sets up one language entry from a code, a file ending and a bitmap font flag, giving null
 * strings a length of zero.
 */
#include "core/localization/CLanguageCodeFileEnding.h"

#include "core/strings/qvString.h"

CLanguageCodeFileEnding::CLanguageCodeFileEnding(const char* languageCode, const char* fileEnding, bool bitmapFont)
    : bitmapFont(bitmapFont)
{
    this->languageCode.Set(languageCode, languageCode != nullptr ? static_cast<int>(qvStrLen(languageCode)) : 0);
    this->fileEnding.Set(fileEnding, fileEnding != nullptr ? static_cast<int>(qvStrLen(fileEnding)) : 0);
}
