/*
 * Picks the file ending for a language and reloads the localization tables with it.
 */
#include "core/localization/CLocalizationTableLoader.h"

#include "core/base/CLog.h"
#include "core/localization/CLanguageCodeFileEndings.h"
#include "core/localization/CLanguageCodeFileEndingsLoader.h"
#include "core/localization/CLocalizationParser.h"
#include "core/localization/CLocalizationSystem.h"
#include "core/strings/qvString.h"

// Loaded in this order into one system, so a key in a later table replaces the same key from an
// earlier one.
const char* const CLocalizationTableLoader::TABLE_NAMES[NUM_TABLES] = {
    "mobile", "app2user", "bundled", "collectibles", "dialogs", "email", "noauth", "packages", "social", "tutorial",
};

const char* const CLocalizationTableLoader::TABLE_PATH_FORMAT = "res/localization/%s%s.csv";

const char* CLocalizationTableLoader::Load(CLocalizationSystem& system, CLanguageCodeFileEndings& endings,
                                           const char* languagesPath, const char* languageCode, int& debugLanguageIndex)
{
    CLanguageCodeFileEndingsLoader::Load(endings, languagesPath);
    const char* ending = nullptr;
    // A negative index selects by language code instead. The count check also keeps the modulo
    // from dividing by zero.
    if (debugLanguageIndex >= 0 && endings.GetNumEntries() > 0)
    {
        // Wraps and is written back to the caller: with 5 entries, 7 becomes 2.
        debugLanguageIndex %= endings.GetNumEntries();
        ending = endings.GetEntry(debugLanguageIndex).GetFileEnding();
    }
    else
    {
        ending = endings.GetFileEndingForLanguageCode(languageCode);
    }
    if (ending == nullptr)
        ending = "";

    // Emptied before loading, or texts missing from the new language would remain from the old
    // one.
    system.Clear();
    for (const char* table : TABLE_NAMES)
    {
        char path[256];
        // An ending "_xx" turns "dialogs" into res/localization/dialogs_xx.csv; an empty ending
        // names the base table.
        const int result = GetSnprintf()(path, sizeof(path), TABLE_PATH_FORMAT, table, ending);
        qvNullTerminateSnprintf(result, sizeof(path), path);
        CLocalizationParser::ParseCsv(&system, path);
    }
    CLog::Info("Localization: language \"%s\" with ending \"%s\", %d texts",
               languageCode != nullptr ? languageCode : "", ending, system.GetNumStrings());
    return ending;
}
