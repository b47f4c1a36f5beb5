/*
 * Stores texts by key and writes them, with parameters filled in, into a caller's buffer.
 */
#include "core/localization/CLocalizationSystem.h"

#include "core/localization/CLocalizationParameters.h"
#include "core/localization/CParameterizedStringParser.h"

const char* const CLocalizationSystem::MISSING_KEY = "MISSING_KEY";

CLocalizationSystem::CLocalizationSystem(unsigned int size) : table(static_cast<int>(size), true) {}

// Adding a key again replaces its text, so the last one added wins.
void CLocalizationSystem::AddString(const CStringId& key, const char* text) { table[key].Set(text); }

// The capacity of out limits the text, so room must be reserved beforehand. An unknown key writes
// MISSING_KEY and returns false, which leaves something visible on screen even if the result is
// ignored.
bool CLocalizationSystem::GetString(CVector<char>& out, const CStringId& key,
                                    const CVector<const CLocalizationParameter*>& parameters) const
{
    const CParameterizedString* text = table.Get(key);
    if (text == nullptr)
    {
        CParameterizedStringParser::CopyString(out, MISSING_KEY);
        return false;
    }
    CParameterizedStringParser::GetString(out, text->GetFormat(), text->GetParameterIds(), parameters);
    return true;
}

bool CLocalizationSystem::GetString(CVector<char>& out, const CStringId& key,
                                    const CLocalizationParameters& parameters) const
{
    return GetString(out, key, parameters.GetList());
}

void CLocalizationSystem::Clear() { table.Clear(); }
