// Any bytes read as a localization table store records that look up and format safely.
#include "core/base/CLog.h"
#include "core/containers/CStaticArray.h"
#include "core/localization/CLocalizationParameters.h"
#include "core/localization/CLocalizationParser.h"
#include "core/localization/CLocalizationSystem.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    CLocalizationSystem system(16);
    CLocalizationParser::ParseCsv(system, reinterpret_cast<const char*>(data), static_cast<unsigned int>(size));
    const CLocalizationParameter name(CStringId("name"), "Ann");
    const CLocalizationParameter count(CStringId("n"), 7, "%d");
    const CLocalizationParameters parameters(name, count);
    CStaticArray<char, 64> small;
    CStaticArray<char, 4096> out;
    // The seeds' keys, found or not.
    const char* keys[] = {"k", "c", "demo_welcome", "demo_lives"};
    for (const char* key : keys)
    {
        system.GetString(out, CStringId(key), parameters);
        system.GetString(small, CStringId(key), parameters);
    }
    return 0;
}
