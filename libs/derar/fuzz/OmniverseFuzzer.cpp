// One text through every reader of the game-service data: the star-level definitions, locks,
// booster types and collaboration gates of the omniverse, the level files, the toplist file and
// the level descriptions. No crash, hang or leak; every lock read is evaluated (cycles included);
// what is read writes back out and reads again to the same thing.
#include "core/base/CLog.h"
#include "derar/booster/CBoosterProvider.h"
#include "derar/collaboration/CCollaborationProvider.h"
#include "derar/collaboration/ICollaborationManager.h"
#include "derar/leveldata/CLevelDataManager.h"
#include "derar/lock/CLockManager.h"
#include "derar/lock/CLockProvider.h"
#include "derar/lock/IStarLevelSource.h"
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

namespace
{
// The gates of the omniverse, each with its first slot filled.
class Gates : public Derar::ICollaborationManager
{
public:
    // Builds the gates once from the definitions; with duplicate ids the map is set again for the
    // same id.
    explicit Gates(const Derar::CCollaborationProvider& provider)
    {
        for (const Derar::CCollaborationContainerDefinition& definition :
             provider.GetCollaborationContainerDefinitions())
        {
            Derar::CCollaborationContainer gate(definition.id, definition.slotCount);
            // A definition may have no slots, and then there is no first one to fill.
            if (gate.slots.GetSize() > 0)
                gate.slots[0].filled = true;
            map.Set(definition.id, gate);
        }
    }
    // The calls that would add, remove or send something do nothing, so the gates stay as the
    // constructor left them while the locks are evaluated.
    void Initialize() override {}
    void AddPurchasedCollaboration(int) override {}
    void AddFriendCollaboration(int, long long) override {}
    bool HasFriendCollaboration(int, long long) const override { return false; }
    const Derar::CCollaborationContainer* GetCollaborationContainer(int id) const override { return map.Get(id); }
    const Derar::CCollaborationContainerMap& GetCollaborationContainers() const override { return map; }
    void ForceSyncWithServer() override {}
    void RemoveLocalCollaborations(long long) override {}
    void SendRequestCollaboration(int, const char*, const char*, const char*) override {}
    void SendRequestCollaborationToUser(int, long long, const char*, const char*, const char*) override {}
    void SendRequestCollaborationToMultipleUsers(int, const CVector<long long>&, const char*, const char*,
                                                 const char*) override
    {
    }
    void SendResponseCollaboration(int, long long, const char*, const char*, const char*) override {}
    void SendResponseCollaborationToMultipleUsers(int, const CVector<long long>&, const char*, const char*,
                                                  const char*) override
    {
    }

private:
    // The id serves as its own hash. As a member initialiser this runs before the constructor
    // body, which already fills the map.
    Derar::CCollaborationContainerMap map{[](int id) { return static_cast<unsigned long>(id); }, 8, true};
};

// Every level of the omniverse with one star.
class Levels : public Derar::IStarLevelSource
{
public:
    // The list is complete once this returns and does not change later, so the pointers that
    // GetLevel hands out stay valid as long as the object.
    explicit Levels(const Derar::CStarLevelProvider& provider)
    {
        for (const Derar::CStarLevelDefinition& definition : provider.GetLevelDefinitions())
            levels.PushBack(Derar::CStarLevel(definition.id, 0, 1, false));
    }
    // Searches from the front, so the first of several levels with the same id wins. An unknown
    // id, which a lock in the input may well name, gives null.
    const Derar::CStarLevel* GetLevel(int id) const override
    {
        for (const Derar::CStarLevel& level : levels)
        {
            if (level.id == id)
                return &level;
        }
        return nullptr;
    }

private:
    CVector<Derar::CStarLevel> levels;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (CLog::SetLevel(CLog::LEVEL_NONE), true);
    (void)quiet;
    // These bytes have no terminating zero, so this pointer may only go to readers that also take
    // the length.
    const char* text = reinterpret_cast<const char*>(data);
    const int length = static_cast<int>(size);

    Derar::CStarLevelProvider provider;
    provider.InitFromJson(text, length);
    // The stars are not used; what counts is that the call comes back for each level defined,
    // whatever the input says.
    for (const Derar::CStarLevelDefinition& definition : provider.GetLevelDefinitions())
        Derar::StarLevelRules::ResolveStars(provider.GetLevelDefinitions(), definition.id, 1000);

    // The lock, booster and gate readers take a C string.
    const std::string zeroEnded(text, size);
    Derar::CBoosterProvider boosters;
    boosters.InitFromJson(zeroEnded.c_str());
    Derar::CCollaborationProvider gateData;
    gateData.InitFromJson(zeroEnded.c_str());
    // The provider must keep slot counts from 0 to MAX_SLOTS whatever the input holds, because the
    // gates below are built with that count.
    for (const Derar::CCollaborationContainerDefinition& definition : gateData.GetCollaborationContainerDefinitions())
    {
        if (definition.slotCount < 0 || definition.slotCount > Derar::CCollaborationProvider::MAX_SLOTS)
            std::abort();
    }
    {
        // The lock provider is given the levels and gates, and the lock manager is given the
        // provider, so they are made in this order. The end of the block destroys them in reverse,
        // and nothing outlives what it was built on.
        Levels stars(provider);
        Gates gates(gateData);
        Derar::CLockProvider lockData(stars, gates);
        lockData.InitFromJson(zeroEnded.c_str());
        Derar::CLockManager locks(lockData);
        // Comes after the locks have been read and before the first change is announced.
        locks.Initialize();
        // Announces a change for the key of each lock read while the manager is alive. Locks that
        // lead back to one another must still come to an end.
        for (const auto& entry : lockData.GetLocks().GetEntries())
            Derar::CDerarEvents::LockItemChanged.Emit(static_cast<int>(entry.key));
    }

    // Reading may drop or tidy parts of the input, so the first written text is the reference:
    // reading and writing it once more must give the same bytes.
    const std::string levels = Derar::StarLevelRules::WriteLevels(Derar::StarLevelRules::ReadLevels(text, length));
    const std::string again = Derar::StarLevelRules::WriteLevels(
        Derar::StarLevelRules::ReadLevels(levels.data(), static_cast<int>(levels.size())));
    if (again != levels)
        std::abort();

    // The same round trip for the toplist, from the same input.
    const std::string toplist = Derar::StarLevelRules::WriteToplist(Derar::StarLevelRules::ReadToplist(text, length));
    const std::string toplistAgain = Derar::StarLevelRules::WriteToplist(
        Derar::StarLevelRules::ReadToplist(toplist.data(), static_cast<int>(toplist.size())));
    if (toplistAgain != toplist)
        std::abort();

    // The text as the downloaded level file; one that does not parse gives way to the bundle's.
    MemoryPersistence files;
    // The url is the one levelData asks for below, and the filename is that of the file saved
    // next; the entry leads to the input only if both agree. The two checksums are equal, so local
    // and remote copy count as the same.
    const std::string state = "[{\"url\":\"/levels\",\"localFilename\":\"levels.dat\",\"localChecksum\":\"a\","
                              "\"remoteChecksum\":\"a\"}]";
    // Both files are stored before the resource provider is made, so it finds them from the start.
    files.SaveText(Vedozorari::CStaticResourceProvider::mStateFileName, state.c_str(), 0, 0);
    // The input is not terminated; a copy is.
    const std::string copy(text, size);
    // The size is that of the full input, zero bytes inside it included.
    files.SaveText("levels.dat", copy.c_str(), static_cast<unsigned int>(copy.size()), 0);
    Vedozorari::SRpcData rpc;
    Vedozorari::SApiInitData init;
    Vedozorari::CStaticResourceProvider resources(files, rpc, nullptr, init, false);
    Derar::CLevelDataManager levelData("/levels", nullptr, resources);
    // Goes past both ends on purpose: with 3 levels it asks for -1 to 4, so ids that do not exist
    // are looked up as well.
    for (int id = -1; id <= levelData.GetAllLevelData().GetSize() + 1; ++id)
    {
        const Derar::CLevelData* level = levelData.GetLevelData(id);
        // Null is a valid answer for an id without a level. A level that is returned must carry
        // the id asked for and have its content loaded.
        if (level != nullptr && (level->id != id || level->level == nullptr))
            std::abort();
    }
    return 0;
}
