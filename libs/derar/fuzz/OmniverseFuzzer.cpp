// One text through every reader of the game-service data: the star-level definitions of the
// omniverse, the level files, the toplist file and the level descriptions. No crash, hang or
// leak; what is read writes back out and reads again to the same thing.
#include "core/base/CLog.h"
#include "derar/leveldata/CLevelDataManager.h"
#include "derar/starlevel/CStarLevel.h"
#include "derar/starlevel/StarLevelRules.h"
#include "json/CJsonNode.h"
#include "vedozorari-common/rpc/SApiInitData.h"
#include "vedozorari-common/rpc/SRpcData.h"
#include "vedozorari/staticresource/CStaticResourceProvider.h"
#include "vedozoraricommontest/MemoryPersistence.h"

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

    // The text as the downloaded level file; one that does not parse gives way to the bundle's.
    MemoryPersistence files;
    const std::string state = "[{\"url\":\"/levels\",\"localFilename\":\"levels.dat\",\"localChecksum\":\"a\","
                              "\"remoteChecksum\":\"a\"}]";
    files.SaveText(Vedozorari::CStaticResourceProvider::mStateFileName, state.c_str(), 0, 0);
    // The input is not terminated; a copy is.
    const std::string copy(text, size);
    files.SaveText("levels.dat", copy.c_str(), static_cast<unsigned int>(copy.size()), 0);
    Vedozorari::SRpcData rpc;
    Vedozorari::SApiInitData init;
    Vedozorari::CStaticResourceProvider resources(files, rpc, nullptr, init);
    Derar::CLevelDataManager levelData("/levels", nullptr, resources);
    for (int id = -1; id <= levelData.GetAllLevelData().GetSize() + 1; ++id)
    {
        const Derar::CLevelData* level = levelData.GetLevelData(id);
        if (level != nullptr && (level->id != id || level->level == nullptr))
            std::abort();
    }
    return 0;
}
