/*
 * Checks how finished tutorial groups are read from a small JSON file and written back to it,
 * running the manager over a store in memory and, in the last test, over the real file store. A
 * test seeds the store or reports groups as finished, then compares the manager's record or the
 * stored text with what is expected. The manager works on the very store and user object it is
 * given, so both are declared before it and outlive it, and a test can look into the store after a
 * save.
 */
#include "tutorial/TutorialProgressionManager.h"

#include "core/strings/CString.h"
#include "coretest/TempFolder.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"
#include "vedozorari-common/persistence/IPersistenceManager.h"
#include "vedozorari/connection/SignIn.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// Files in memory, by name and user, with a count of writes.
class MemoryPersistence : public Vedozorari::IPersistenceManager
{
public:
    bool LoadText(const char* name, std::string& text, long long userId) const override
    {
        const auto found = files.find(Key(name, userId));
        if (found == files.end())
            return false;
        text = found->second;
        return true;
    }
    bool LoadText(const char* name, CString& text, long long userId) const override
    {
        std::string content;
        // A missing file leaves the caller's text as it was; only a file found replaces it.
        if (!LoadText(name, content, userId))
            return false;
        text.Set(content.c_str());
        return true;
    }
    bool SaveText(const char* name, const char* text, unsigned int length, long long userId) const override
    {
        ++saves;
        // A length of 0 means the text runs to its terminating null; any other length is taken as
        // the exact number of bytes.
        files[Key(name, userId)] = length == 0 ? std::string(text) : std::string(text, length);
        // A failing save has already been counted and its text stored: only the result reports the
        // failure.
        return !failSaves;
    }
    bool LoadBinary(const char*, void*, unsigned int, long long) const override { return false; }
    bool SaveBinary(const char*, void*, unsigned int, long long) const override { return false; }
    bool Exists(const char* name, long long userId) const override { return files.count(Key(name, userId)) > 0; }

    // User 0 and "a.dat" give "0/a.dat", so the same name under two users makes two entries.
    static std::string Key(const char* name, long long userId) { return std::to_string(userId) + "/" + name; }

    // Mutable because the interface's save functions are const.
    mutable std::map<std::string, std::string> files;
    mutable int saves = 0;
    bool failSaves = false;
};

// A player other than user 0, so that a file written under the player's own id would land under
// another key than the tests read.
class UserSeven : public Vedozorari::ICoreUserIdProvider
{
public:
    long long GetCoreUserId() override { return 7; }
};

// Copies the groups in the record's order with duplicates kept, so comparisons check order and
// count too.
std::vector<int> Ids(const TutorialProgressionManager& manager)
{
    const CVector<int>& ids = manager.GetRecord().GetCompleteTutorialIds();
    return std::vector<int>(ids.begin(), ids.end());
}
} // namespace

// Anything but an object with an integer array reads as no finished group; foreign elements read
// as group 0, which no tutorial has.
TEST(TutorialProgressionManager, ReadsTheFileWithDefaultsForWrongTypes)
{
    struct SCase
    {
        const char* name;
        const char* content;
        std::vector<int> expected;
    };
    // A foreign element keeps its place as 0 instead of being dropped: [5,"x"] gives two entries.
    // 4294967297 is 2^32 + 1, whose low 32 bits are 1.
    const SCase cases[] = {
        {"no file", nullptr, {}},
        {"empty file", "", {}},
        {"empty list", "{\"completeTutorialIds\":[]}", {}},
        {"two groups", "{\"completeTutorialIds\":[1,3]}", {1, 3}},
        {"duplicates kept", "{\"completeTutorialIds\":[4,4]}", {4, 4}},
        {"an integer then text", "{\"completeTutorialIds\":[5,\"x\"]}", {5, 0}},
        {"doubles, objects and null", "{\"completeTutorialIds\":[1.5,{},null,true,[2]]}", {0, 0, 0, 0, 0}},
        {"low 32 bits of a big integer", "{\"completeTutorialIds\":[4294967297]}", {1}},
        {"member not an array", "{\"completeTutorialIds\":7}", {}},
        {"member missing", "{\"other\":[1]}", {}},
        {"root an array", "[1,2]", {}},
        {"malformed", "{\"completeTutorialIds\":[1,", {}},
        {"binary junk", "\x01\xff{[", {}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        MemoryPersistence persistence;
        // Null content stores no entry at all, unlike "", which is a file that exists and is
        // empty.
        if (c.content != nullptr)
            persistence.files[MemoryPersistence::Key("TutorialProgression.dat", 0)] = c.content;
        UserSeven user;
        TutorialProgressionManager manager(persistence, user);
        manager.Initialize();
        EXPECT_EQ(Ids(manager), c.expected);
        for (int id : c.expected)
            EXPECT_TRUE(manager.IsTutorialGroupCompleted(id));
    }
}

// Written for user 0 whoever plays, once per new group; a group already there writes nothing.
TEST(TutorialProgressionManager, ANewGroupIsWrittenOnceForTheWholeDevice)
{
    MemoryPersistence persistence;
    UserSeven user;
    TutorialProgressionManager manager(persistence, user);
    manager.Initialize();
    EXPECT_FALSE(manager.IsTutorialGroupCompleted(1));
    manager.TutorialGroupCompleted(1);
    manager.TutorialGroupCompleted(3);
    manager.TutorialGroupCompleted(1);
    // Three calls make two writes, as the second report of group 1 adds nothing.
    EXPECT_EQ(persistence.saves, 2);
    EXPECT_EQ(persistence.files[MemoryPersistence::Key("TutorialProgression.dat", 0)],
              "{\"completeTutorialIds\":[1,3]}");
    EXPECT_TRUE(manager.IsTutorialCompleted(3));
    EXPECT_FALSE(manager.IsTutorialCompleted(300));
}

TEST(TutorialProgressionManager, AFailedSaveKeepsTheGroupAndTheNextSaveWritesAll)
{
    MemoryPersistence persistence;
    persistence.failSaves = true;
    UserSeven user;
    TutorialProgressionManager manager(persistence, user);
    manager.TutorialGroupCompleted(1);
    EXPECT_TRUE(manager.IsTutorialGroupCompleted(1));
    persistence.failSaves = false;
    // The store kept the text of the failed save, so it is emptied: group 1 found below can only
    // come from the second save.
    persistence.files.clear();
    manager.TutorialGroupCompleted(5);
    EXPECT_EQ(persistence.files[MemoryPersistence::Key("TutorialProgression.dat", 0)],
              "{\"completeTutorialIds\":[1,5]}");
}

// Through the real file store: what one run writes, the next reads.
TEST(TutorialProgressionManager, GroupsSurviveARestartThroughTheFileStore)
{
    TempFolder folder;
    Vedozorari::CSDPersistenceManager persistence(folder.Path().c_str(), false);
    UserSeven user;
    {
        // The first manager is gone before the next is built, so the groups can pass between them
        // only through the store.
        TutorialProgressionManager manager(persistence, user);
        manager.Initialize();
        manager.TutorialGroupCompleted(20);
        manager.TutorialGroupCompleted(1);
    }
    TutorialProgressionManager next(persistence, user);
    next.Initialize();
    // The order is that of completion, 20 before 1, not sorted.
    EXPECT_EQ(Ids(next), std::vector<int>({20, 1}));
}
