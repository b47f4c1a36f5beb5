#pragma once
// The language list: which file ending the localization tables of a device language carry.

#include "core/containers/CVector.h"
#include "core/localization/CLanguageCodeFileEnding.h"

class CLanguageCodeFileEndings
{
public:
    CLanguageCodeFileEndings() {}
    ~CLanguageCodeFileEndings();
    CLanguageCodeFileEndings(const CLanguageCodeFileEndings&) = delete;
    CLanguageCodeFileEndings& operator=(const CLanguageCodeFileEndings&) = delete;

    void AddLanguageCodeFileEnding(const char* languageCode, const char* fileEnding, bool bitmapFont);
    // The ending of the first entry whose code equals languageCode exactly; null when none does.
    const char* GetFileEndingForLanguageCode(const char* languageCode) const;
    void Clear();

    int GetNumEntries() const { return entries.GetSize(); }
    const CLanguageCodeFileEnding& GetEntry(int index) const { return *entries[index]; }

private:
    CVector<CLanguageCodeFileEnding*> entries;
};
