/*
 * Checks how episode lists, per-user settings and the omniverse text are read, with missing and
 * malformed input among the cases. The storage and omniverse tests run a real persistence manager
 * over a temporary folder, so what one call saves a later one can read back. Saved data is kept
 * apart by user id, which is why the user double can change its id while the same storage object
 * stays in use.
 */
#include "coretest/TempFolder.h"
#include "episodeManager/EpisodeManager.h"
#include "json/CJsonNode.h"
#include "localomniverse/LocalOmniverseManager.h"
#include "localstorage/LocalStorageManager.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"
#include "vedozorari/connection/SignIn.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class User : public Vedozorari::ICoreUserIdProvider
{
public:
    long long GetCoreUserId() override { return id; }
    long long id = 5;
};

// A setting with one number, stored under its identifier.
class Setting : public IJsonSerialisable
{
public:
    explicit Setting(const std::string& identifier) : identifier(identifier) {}
    void FromJsonObject(const Json::CJsonNode* node) override
    {
        // A missing or non-integer member leaves value as it was, so a test can tell a load that
        // found nothing from one that read a number.
        const Json::CJsonNode* member = node->GetObjectValue("value");
        if (member != nullptr && member->GetType() == Json::CJsonNode::JSON_INTEGER)
            value = static_cast<int>(member->GetInteger());
    }
    void AddToJsonNode(Json::CJsonNode& node) const override { node.AddObjectValue("value", value); }
    CString GetIdentifier() const override { return CString(identifier.c_str()); }

    std::string identifier;
    int value = 0;
};

TEST(EpisodesTest, EpisodesKeepFileOrderAndReadTheFirstMemberOfEachEntry)
{
    // Five entries under "2" give three ids: 12, then 12 from 12.9 with its second member ignored,
    // then 0 for the text "a". The bare 7 and the empty object add none. "2" stands before "1" so
    // that sorting by key would show.
    EpisodeProvider provider("{\"episode\": {\"2\": [{\"level\": 12}, {\"level\": 12.9, \"x\": 1}, {\"level\": \"a\"},"
                             " 7, {}], \"1\": []}}");
    EpisodeManager manager(provider);
    EXPECT_EQ(provider.GetEpisodeDefinitions().GetSize(), 0);
    const EpisodeList& episodes = manager.GetEpisodeDefinitions();
    ASSERT_EQ(episodes.GetSize(), 2);
    EXPECT_STREQ(episodes[0]->GetId(), "2");
    ASSERT_EQ(episodes[0]->GetObjectIds().GetSize(), 3);
    EXPECT_STREQ(episodes[0]->GetObjectIds()[0].GetName(), "level");
    EXPECT_EQ(episodes[0]->GetObjectIds()[0].GetId(), 12);
    EXPECT_EQ(episodes[0]->GetObjectIds()[1].GetId(), 12);
    EXPECT_EQ(episodes[0]->GetObjectIds()[2].GetId(), 0);
    EXPECT_STREQ(episodes[1]->GetId(), "1");
    EXPECT_EQ(episodes[1]->GetObjectIds().GetSize(), 0);

    for (const char* bad : {"", "{}", "[1]", "{\"episode\": []}", "not json"})
    {
        EpisodeProvider empty(bad);
        EXPECT_EQ(empty.GetEpisodeDefinitions().GetSize(), 0) << bad;
    }
}

TEST(LocalStorageTest, FileNamesAreCutAt49Characters)
{
    struct SCase
    {
        size_t identifierLength;
        std::string expected;
    };
    // The cut comes after the extension is added: 45 + 4 = 49 fits whole, 46 + 4 = 50 loses the
    // last letter, and 60 leaves no room for the extension.
    const SCase cases[] = {
        {60, std::string(49, 'a')},
        {45, std::string(45, 'a') + ".dat"},
        {46, std::string(46, 'a') + ".da"},
        {3, "aaa.dat"},
    };
    for (const SCase& c : cases)
    {
        Setting setting(std::string(c.identifierLength, 'a'));
        CString name;
        LocalStorageManager::GetFileNameForSerialisable(setting, name);
        EXPECT_EQ(std::string(name.Get()), c.expected) << c.identifierLength;
    }
}

TEST(LocalStorageTest, SavedObjectsLoadBackPerUserAndBadFilesLeaveThemAlone)
{
    TempFolder folder;
    Vedozorari::CSDPersistenceManager persistence(folder.Path().c_str(), false);
    User user;
    LocalStorageManager storage(user, persistence);
    Setting saved("settings");
    saved.value = 42;
    storage.Save(saved);

    Setting loaded("settings");
    storage.Load(loaded);
    EXPECT_EQ(loaded.value, 42);

    user.id = 6;
    Setting otherUser("settings");
    otherUser.value = 3;
    storage.Load(otherUser);
    EXPECT_EQ(otherUser.value, 3);

    // The length 7 covers the whole text and 6 is the current user's id, so this load meets a file
    // it cannot parse, not an absent one.
    persistence.SaveText("settings.dat", "{broken", 7, 6);
    storage.Load(otherUser);
    EXPECT_EQ(otherUser.value, 3);
}

TEST(LocalOmniverseTest, TheTextIsReadForUserZeroAndIsEmptyWithoutAFile)
{
    TempFolder folder;
    Vedozorari::CSDPersistenceManager persistence(folder.Path().c_str(), false);
    persistence.SaveText("omniverse.json", "{\"episode\": {}}", 15, 0);
    EXPECT_STREQ(LocalOmniverseManager(persistence, "omniverse.json").GetOmniverse(), "{\"episode\": {}}");
    EXPECT_STREQ(LocalOmniverseManager(persistence, nullptr).GetOmniverse(), "");
    EXPECT_STREQ(LocalOmniverseManager(persistence, "missing.json").GetOmniverse(), "");
    // The path returned by Write is passed as the name, and its text is found although SaveText
    // never stored it.
    const std::string bundled = folder.Write("res/world.json", "{\"starlevel\": {}}");
    EXPECT_STREQ(LocalOmniverseManager(persistence, bundled.c_str()).GetOmniverse(), "{\"starlevel\": {}}");
}
} // namespace
