/*
 * Owns a list of language entries and looks up file endings by exact language code.
 */
#include "core/localization/CLanguageCodeFileEndings.h"

#include "core/strings/qvString.h"

CLanguageCodeFileEndings::~CLanguageCodeFileEndings() { Clear(); }

void CLanguageCodeFileEndings::AddLanguageCodeFileEnding(const char* languageCode, const char* fileEnding,
                                                         bool bitmapFont)
{
    entries.PushBack(new CLanguageCodeFileEnding(languageCode, fileEnding, bitmapFont));
}

// The first entry with the code wins. Null means no such entry, which differs from an entry with
// an empty ending.
const char* CLanguageCodeFileEndings::GetFileEndingForLanguageCode(const char* languageCode) const
{
    if (languageCode == nullptr)
        return nullptr;
    for (const CLanguageCodeFileEnding* entry : entries)
    {
        if (qvStrCmp(entry->GetLanguageCode(), languageCode) == 0)
            return entry->GetFileEnding();
    }
    return nullptr;
}

void CLanguageCodeFileEndings::Clear()
{
    // The list holds bare pointers, so the entries must go before it is emptied.
    for (CLanguageCodeFileEnding* entry : entries)
        delete entry;
    entries.Clear();
}
