/*
 * Tests locks that are read from JSON, evaluated from star levels, collaboration gates or other
 * locks, and announced through global events. Small fakes feed the evaluation and a recorder notes
 * the events that come out. A test of a lock announces a state that is new or changed, targets
 * first and then the lock itself; that last event tests the locks which use it as input, so one
 * change can run on through several.
 */
#include "derar/collaboration/ICollaborationManager.h"
#include "derar/lock/CLockManager.h"
#include "derar/lock/CLockProvider.h"
#include "derar/lock/IStarLevelSource.h"
#include "derar/starlevel/CStarLevel.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using namespace Derar;

// Gives null for a level that was never set, which a star lock must take as not enough stars.
class Levels : public IStarLevelSource
{
public:
    const CStarLevel* GetLevel(int id) const override
    {
        auto found = levels.find(id);
        return found != levels.end() ? &found->second : nullptr;
    }
    void Set(int id, int stars) { levels[id] = CStarLevel(id, 0, stars, false); }
    std::map<int, CStarLevel> levels;
};

// Answers just the container lookups; the other calls have no effect, so a test has to emit
// CollaborationUpdated itself.
class Gates : public ICollaborationManager
{
public:
    void Initialize() override {}
    void AddPurchasedCollaboration(int) override {}
    void AddFriendCollaboration(int, long long) override {}
    bool HasFriendCollaboration(int, long long) const override { return false; }
    const CCollaborationContainer* GetCollaborationContainer(int id) const override { return map.Get(id); }
    const CCollaborationContainerMap& GetCollaborationContainers() const override { return map; }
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
    CCollaborationContainerMap map{[](int id) { return static_cast<unsigned long>(id); }, 4, true};
};

// Records the lock events in emit order, nested ones included.
class Heard
{
public:
    // The events are global and outlive this object, so the destructor has to take both
    // registrations back.
    Heard()
    {
        CDerarEvents::LockStateChanged.Add(this, &Heard::OnState);
        CDerarEvents::LockItemChanged.Add(this, &Heard::OnItem);
    }
    ~Heard()
    {
        CDerarEvents::LockStateChanged.RemoveOwner(this);
        CDerarEvents::LockItemChanged.RemoveOwner(this);
    }
    bool OnState(SLockStateChangedContent content)
    {
        // The cast is unchecked and holds only while the event is emitted with an ILockItem.
        const ILockItem* item = static_cast<const ILockItem*>(content.item);
        events.push_back((item->GetType() == ILockItem::TYPE_BOOSTER ? "booster " : "level ") +
                         std::to_string(item->GetId()) + (content.locked ? " locked" : " open"));
        return true;
    }
    bool OnItem(int id)
    {
        events.push_back("lock " + std::to_string(id));
        return true;
    }
    // Empties the record too, so a later check sees just what came after this one.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }
    std::vector<std::string> events;
};

// An entry is keyed by lock id and lists kind, parameters, inputs and targets. Lock 9 builds on
// locks 7 and 8, which makes nested events; lock 8 has no targets and shows up by its own event
// alone. 13 has an unknown kind, 14 an object where the input list belongs and 15 a number as
// kind.
const char* const OMNIVERSE = R"({"lock": {
    "10": ["starlock", {"stars": 3}, [{"starlevel": 5}, {"starlevel": 6}], [{"starlevel": 11}, {"booster": 3001}]],
    "7": ["starlock", {"stars": 1}, [{"starlevel": 1}], [{"starlevel": 20}]],
    "8": ["collaborationlock", {}, [{"collaboration": 30}]],
    "9": ["andlock", {}, [{"lock": 7}, {"lock": 8}], [{"starlevel": 21}]],
    "12": ["starlock", {"stars": 1}, [{"starlevel": 99}], [{"starlevel": 22}]],
    "13": ["mystery", {}, [], []],
    "14": ["starlock", {}, {"starlevel": 1}, []],
    "15": [4, {}, [], []]
}})";

class LockManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        provider.InitFromJson(OMNIVERSE);
        CCollaborationContainer gate(30, 2);
        gates.map.Set(30, gate);
    }
    void Fill(int slot)
    {
        // Filled before the event, since the lock is evaluated while Emit runs.
        gates.map.Get(30)->slots[slot].filled = true;
        CDerarEvents::CollaborationUpdated.Emit(30);
    }

    // Registered first: it records each event before the manager's nested tests run.
    Heard heard;
    Levels levels;
    Gates gates;
    CLockProvider provider{levels, gates};
    // Built on a provider that is still empty: SetUp reads the locks afterwards.
    CLockManager manager{provider};
};

TEST_F(LockManagerTest, OnlyWellFormedLocksOfKnownKindsAreRead)
{
    std::vector<unsigned long> ids;
    for (const auto& entry : provider.GetLocks().GetEntries())
        ids.push_back(entry.key);
    // The keys come in the order of the text, which is also the order Initialize tests them in.
    EXPECT_EQ(ids, (std::vector<unsigned long>{10, 7, 8, 9, 12}));
    EXPECT_EQ(manager.GetLockById(10)->GetTargets()[1]->GetType(), ILockItem::TYPE_BOOSTER);
    // The vector belongs to the caller, which has to delete it.
    CVector<ILock*>* forLevel5 = manager.GetLocksForInput(5);
    EXPECT_EQ(forLevel5->GetSize(), 1);
    delete forLevel5;

    CLockProvider broken(levels, gates);
    const char* texts[] = {"", "{\"lock\": []}", "[1]", "{\"lock\": {\"1\": \"starlock\"}}", "{"};
    for (const char* text : texts)
    {
        broken.InitFromJson(text);
        EXPECT_EQ(broken.GetLocks().GetSize(), 0) << text;
    }
}

TEST_F(LockManagerTest, StarLocksOpenWithOneLevelOfEnoughStarsAndUnknownLevelsStayLocked)
{
    // Two stars fall short of the three asked for; level 6 with three later opens the lock
    // although level 5 still has two.
    levels.Set(5, 2);
    manager.TestLock(10);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"level 11 locked", "booster 3001 locked", "lock 10"}));
    manager.TestLock(10);
    EXPECT_TRUE(heard.Take().empty()); // unchanged: nothing
    levels.Set(6, 3);
    manager.TestLock(10);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"level 11 open", "booster 3001 open", "lock 10"}));
    manager.TestLock(12);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"level 22 locked", "lock 12"}));
}

TEST_F(LockManagerTest, AnAndLockOpensWhenBothInputsDoThroughNestedEvents)
{
    manager.Initialize();
    // Lock 7 is locked, so its change tests lock 9 at once (nested), which stops at lock 7.
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"level 11 locked", "booster 3001 locked", "lock 10",
                                                      "level 20 locked", "lock 7", "level 21 locked", "lock 9",
                                                      "lock 8", "level 22 locked", "lock 12"}));
    levels.Set(1, 1);
    // Lock 9 is tested again through lock 7, but lock 8 still holds it closed, so it stays silent.
    CDerarEvents::StarLevelUpdated.Emit(7); // the lock whose id is the level's
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"level 20 open", "lock 7"}));
    // One of two slots filled leaves lock 8 locked, so there is no event.
    Fill(0);
    EXPECT_TRUE(heard.Take().empty());
    Fill(1);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"lock 8", "level 21 open", "lock 9"}));

    // After a wipe every lock announces its targets again on its first test.
    CDerarEvents::ProgressionWiped.Emit(true);
    // The fakes keep their stars and slots through the wipe, so lock 7 is still open and says so
    // again, then lock 9 through it. Lock 8 is evaluated for lock 9 but not tested itself, so it
    // has no event.
    manager.TestLock(7);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"level 20 open", "lock 7", "level 21 open", "lock 9"}));
}

TEST_F(LockManagerTest, AGateNotLoadedYetCountsAsOpen)
{
    gates.map.Clear();
    // Gate 30 has no container now. Lock 9 still reads as locked because level 1 was never set,
    // which keeps lock 7 closed.
    manager.TestLock(8);
    // Lock 9 has lock 8 as input: tested for the first time, it announces itself.
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"lock 8", "level 21 locked", "lock 9"}));
    EXPECT_FALSE(manager.GetLockById(8)->CalculateState().locked);
}

// Testing lock 1 evaluates lock 2, which asks for lock 1 again; that inner request counts as
// locked, so both are locked and the recursion ends. Level 6 is never announced, since lock 2
// already holds its state when its own test comes. Lock 3 names itself as input and ends the same
// way.
TEST(LockCycle, AnAndLockMetAgainWhileEvaluatedCountsAsLocked)
{
    Heard heard;
    Levels levels;
    Gates gates;
    CLockProvider provider(levels, gates);
    provider.InitFromJson(R"({"lock": {"1": ["andlock", {}, [{"lock": 2}], [{"starlevel": 5}]],
                                       "2": ["andlock", {}, [{"lock": 1}], [{"starlevel": 6}]],
                                       "3": ["andlock", {}, [{"lock": 3}], []]}})");
    CLockManager manager(provider);
    manager.Initialize();
    // Evaluating lock 1 evaluated lock 2 too: its own test then sees no change.
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"level 5 locked", "lock 1", "lock 3"}));
    EXPECT_TRUE(manager.GetLockById(3)->CalculateState().locked);
}
} // namespace
