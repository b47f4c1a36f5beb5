#pragma once
// Every text the game shows: the current language's table from the id of a text key to its
// parsed text, formatted with named parameters on lookup.

#include "core/containers/CStringIdHashMap.h"
#include "core/containers/CVector.h"
#include "core/localization/CParameterizedString.h"

class CLocalizationParameter;
class CLocalizationParameters;

class CLocalizationSystem
{
public:
    // The text written for a key that is not in the table.
    static const char* const MISSING_KEY;

    // size: the initial bucket count of the table.
    explicit CLocalizationSystem(unsigned int size);

    // A key added again takes the later text.
    void AddString(const CStringId& key, const char* text);

    // Formats the key's text into out's storage, cut to its capacity, and returns true; for a
    // key not in the table writes "MISSING_KEY" and returns false. A key stored with an empty
    // text gives the empty text.
    bool GetString(CVector<char>& out, const CStringId& key,
                   const CVector<const CLocalizationParameter*>& parameters) const;
    bool GetString(CVector<char>& out, const CStringId& key, const CLocalizationParameters& parameters) const;

    bool HasString(const CStringId& key) const { return table.Exists(key); }
    int GetNumStrings() const { return table.GetSize(); }

    void Clear();

private:
    CStringIdHashMap<CParameterizedString> table;
};
