#pragma once
// The JSON description of every level (moves, targets, board, game mode), read once from the
// downloaded copy of the server's level file, or from the bundle's copy while none has been
// downloaded or when the downloaded one does not parse. The shell builds its levels from it.
// Given the map's levels and a check of one level, a download replaces the kept copy only when
// it describes every level of the map playably and lists no level twice. A kept copy is judged
// the same way while the game starts from the bundle's copy: parsed off the frame, its levels
// started one per frame (CLevelFileCheck); when it passes, its levels replace the bundle's, and
// when it does not, the bundle's stay and the kept copy is no longer up to date, so the next run
// online downloads the file again.

#include "core/containers/CVector.h"
#include "derar/core/IDerar.h"
#include "derar/leveldata/CLevelFileReader.h"
#include "vedozorari/staticresource/CStaticResourceProvider.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace Json
{
class CJsonNode;
class CJsonParser;
} // namespace Json

namespace Derar
{
class CLevelData
{
public:
    int id = 0;
    // The level's "level" member; part of the manager's parsed tree.
    const Json::CJsonNode* level = nullptr;
};

// Where each id of a level list stands: its first description and how many the list holds.
struct SLevelIndexEntry
{
    int first = -1;
    int copies = 0;
};
// Ids come from downloaded files: hashed with a key drawn at start, so that no file can choose
// ids that all fall into one bucket and make the index quadratic.
struct SLevelIdHash
{
    size_t operator()(int id) const;
};
typedef std::unordered_map<int, SLevelIndexEntry, SLevelIdHash> LevelIndex;

// A level file as read: the levels kept, and what the read found.
struct SLevelFileRead
{
    // The tree of the levels kept; the caller's once read.
    Json::CJsonParser* parser = nullptr;
    // In file order: the map's levels when map ids were given, else every level.
    CVector<CLevelData*> levels;
    // The line of the first bound the file breaks; empty when it breaks none.
    std::string refusal;
    // The syntax fault of a text that is no JSON.
    std::string error;
    // The first level in list order that is listed more than once, on the map or not, and how
    // often; 0 when none is.
    int twiceId = 0;
    int twiceCopies = 0;
};

class ILevelDataManager : public IBaseManager
{
public:
    // In file order.
    virtual const CVector<CLevelData*>& GetAllLevelData() const = 0;
    // Null for a level the file does not describe, or lists twice.
    virtual const CLevelData* GetLevelData(int levelId) const = 0;
};

// Judges one level file as a download is judged, in steps: Prepare parses the text and indexes
// its ids (no level check runs there, so it may run on another thread), then each Step judges
// one level of the map, the last one also whether any level is listed twice. Every part grows
// linearly with the file.
class CLevelFileCheck : public Vedozorari::CStaticResourceProvider::IContentCheck
{
public:
    // Whether one level's description can be played; false with the reason when not.
    typedef std::function<bool(const Json::CJsonNode& level, std::string& why)> LevelCheck;

    // The text stays the caller's and must outlive the check.
    // The rules bound each member of a level as the file is read (null: a level is read whole)
    // and must outlive the check.
    CLevelFileCheck(const char* text, unsigned int length, const CVector<int>& mapLevelIds, const LevelCheck& check,
                    const SLevelFileRules* rules = nullptr);
    ~CLevelFileCheck() override;
    CLevelFileCheck(const CLevelFileCheck&) = delete;
    CLevelFileCheck& operator=(const CLevelFileCheck&) = delete;

    void Prepare(const std::atomic<bool>& cancelled) override;
    bool Step() override;
    bool Passed(std::string& why) const override;
    // After a passing verdict: the levels read, the tree they live in and the ids listed twice
    // off the map, now the caller's; the check keeps nothing.
    void TakeRead(SLevelFileRead& out);

private:
    const char* text;
    unsigned int length;
    CVector<int> mapLevelIds;
    LevelCheck check;
    const SLevelFileRules* rules;
    SLevelFileRead read;
    LevelIndex index;
    // The next level of the map to judge.
    int next = 0;
    bool done = false;
    bool passed = false;
    std::string why;
};

class CLevelDataManager : public ILevelDataManager
{
public:
    // Whether one level's description can be played; false with the reason when not.
    typedef CLevelFileCheck::LevelCheck LevelCheck;

    // serverPath is the resource's path on the backend's host, resourcePath the bundle's copy.
    // Without map levels or a check every description is taken as it stands. The rules bound each
    // member of a level as a file is read (null: a level is read whole) and must outlive the
    // manager and the provider's checks.
    CLevelDataManager(const char* serverPath, const char* resourcePath, Vedozorari::CStaticResourceProvider& provider,
                      const CVector<int>& mapLevelIds = CVector<int>(), const LevelCheck& check = LevelCheck(),
                      const SLevelFileRules* rules = nullptr);
    ~CLevelDataManager() override;
    CLevelDataManager(const CLevelDataManager&) = delete;
    CLevelDataManager& operator=(const CLevelDataManager&) = delete;

    void Initialize() override {}
    const CVector<CLevelData*>& GetAllLevelData() const override { return levels; }
    const CLevelData* GetLevelData(int levelId) const override;
    // True once after a kept copy's levels replaced the bundle's: every description handed out
    // before is gone and must be asked for again.
    bool TakeReplaced();

    // True when the text is a level file describing every one of the levels playably and no
    // level twice; else false, with the first level that is not and why.
    static bool CheckLevelFile(const char* text, unsigned int length, const CVector<int>& mapLevelIds,
                               const LevelCheck& check, std::string& why, const SLevelFileRules* rules = nullptr);

    // Reads the file within the rules' bounds, keeping only the map's levels (every level
    // without map ids) and of each only the members the rules name. False, with the refusal
    // or the syntax fault in out, when the text is no JSON object with a "levels" list, breaks
    // a bound, or the read was cancelled; nothing is kept then.
    static bool Parse(const char* text, unsigned int length, const SLevelFileRules* rules,
                      const CVector<int>& mapLevelIds, SLevelFileRead& out,
                      const std::atomic<bool>* cancelled = nullptr);
    static LevelIndex Index(const CVector<CLevelData*>& levels);
    // The level's one description when the check finds it playable; else null, with "level N"
    // and why. Null too when the list has none or more than one, since the check and the game
    // must not take different copies.
    static const CLevelData* Judge(const CVector<CLevelData*>& levels, const LevelIndex& index, int levelId,
                                   const LevelCheck& check, std::string& why);
    // Why the file is ambiguous: the first level it lists more than once; empty when none is.
    static std::string ListedTwice(const SLevelFileRead& read);

private:
    // True when the text is JSON with a "levels" array within the bounds; the levels are then
    // read from it. Else false, with the bound broken in refusal (empty for no such JSON).
    bool Read(const char* text, unsigned int length, std::string& refusal);
    // Reads the bundle's copy; false, with the error logged, when it does not parse.
    bool ReadBundle(const char* resourcePath);
    // The levels read replace those held.
    void Replace(SLevelFileRead& read);

    const SLevelFileRules* rules;
    CVector<int> mapLevelIds;
    Json::CJsonParser* parser = nullptr;
    CVector<CLevelData*> levels;
    LevelIndex index;
    std::string listedTwice;
    bool replaced = false;
    // What the kept copy's verdict reaches: it may come after this manager is gone.
    std::shared_ptr<CLevelDataManager*> self;
};
} // namespace Derar
