// One text through every reader of the game-service data: the star-level definitions of the
// omniverse, the level files and the toplist file. No crash, hang or leak; what is read
// writes back out and reads again to the same thing.
#include "core/base/CLog.h"
#include "derar/starlevel/CStarLevel.h"
#include "derar/starlevel/StarLevelRules.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (CLog::SetLevel(CLog::LEVEL_NONE), true);
    (void)quiet;
    const char* text = reinterpret_cast<const char*>(data);
    const int length = static_cast<int>(size);

    Derar::CStarLevelProvider provider;
    provider.InitFromJson(text, length);
    for (const Derar::CStarLevelDefinition& definition : provider.GetLevelDefinitions())
        Derar::StarLevelRules::ResolveStars(provider.GetLevelDefinitions(), definition.id, 1000);

    const std::string levels = Derar::StarLevelRules::WriteLevels(Derar::StarLevelRules::ReadLevels(text, length));
    const std::string again = Derar::StarLevelRules::WriteLevels(
        Derar::StarLevelRules::ReadLevels(levels.data(), static_cast<int>(levels.size())));
    if (again != levels)
        std::abort();

    const std::string toplist = Derar::StarLevelRules::WriteToplist(Derar::StarLevelRules::ReadToplist(text, length));
    const std::string toplistAgain = Derar::StarLevelRules::WriteToplist(
        Derar::StarLevelRules::ReadToplist(toplist.data(), static_cast<int>(toplist.size())));
    if (toplistAgain != toplist)
        std::abort();
    return 0;
}
