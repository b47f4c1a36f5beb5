#include "core/platform/CFileFolders.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"
#include "derar/leveldata/CLevelDataManager.h"
#include "json/CJsonNode.h"
#include "jsonrpctest/CapturingHttpSender.h"
#include "jsonrpctest/TestBackend.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"
#include "vedozorari/staticresource/CStaticResourceProvider.h"
#include "vedozoraricommontest/StubBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The levels of the bundle, res/levels/level1.json to level30.json.
const int SHIPPED_LEVELS = 30;

using namespace Derar;

const char* const SERVER_PATH = "/game/mobile/levels.json";
const char* const RESOURCE_PATH = "res/derar_init_data/levels.json";

std::vector<int> Ids(const ILevelDataManager& levels)
{
    std::vector<int> ids;
    for (const CLevelData* level : levels.GetAllLevelData())
        ids.push_back(level->id);
    return ids;
}

// The level data over a bundle of the test's own and the static resources of a folder.
class LevelDataTest : public ::testing::Test
{
protected:
    void SetUp() override { CFileFolders::SetBundleDirectory(bundle.Path().c_str()); }
    void TearDown() override { CFileFolders::SetBundleDirectory(nullptr); }

    // A downloaded copy of the server's file, as an earlier run left it.
    void StoreDownload(const std::string& text)
    {
        const std::string state = std::string("[{\"url\":\"") + SERVER_PATH +
                                  "\",\"localFilename\":\"levels.dat\",\"localChecksum\":\"a\","
                                  "\"remoteChecksum\":\"a\"}]";
        persistence.SaveText(Vedozorari::CStaticResourceProvider::mStateFileName, state.c_str(), 0, 0);
        persistence.SaveText("levels.dat", text.c_str(), 0, 0);
    }

    StubBackend stub;
    TempFolder bundle;
    TempFolder folder;
    Vedozorari::CSDPersistenceManager persistence{folder.Path().c_str(), false};
    CapturingHttpSender http;
};

TEST_F(LevelDataTest, LevelsAreReadInFileOrderAndFoundById)
{
    struct SCase
    {
        const char* text;
        std::vector<int> ids;
    };
    const SCase cases[] = {
        {"{\"levels\":[{\"id\":1,\"level\":{\"numberOfTurns\":20}},{\"id\":2,\"level\":{}}]}", {1, 2}},
        // Entries lacking either member are left out; an id that is no level number is never read
        // as one: the file is refused.
        {"{\"levels\":[{\"id\":1},{\"level\":{}},{\"id\":3,\"level\":[]},7]}", {3}},
        {"{\"levels\":[{\"id\":1,\"level\":{}},{\"id\":\"2\",\"level\":{}}]}", {}},
        {"{\"levels\":[{\"id\":1,\"level\":{}},{\"id\":4294967297,\"level\":{}}]}", {}},
        {"{\"levels\":{}}", {}},
        {"", {}},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.text);
        bundle.Write("derar_init_data/levels.json", test.text);
        Vedozorari::CStaticResourceProvider provider(persistence, stub.rpcData, &http, stub.api, false);
        LogCapture log(CLog::LEVEL_NONE);
        CLevelDataManager levels(SERVER_PATH, RESOURCE_PATH, provider);
        EXPECT_EQ(Ids(levels), test.ids);
    }
}

TEST_F(LevelDataTest, ALevelIdOutsideTheFileGivesNothing)
{
    bundle.Write("derar_init_data/levels.json", "{\"levels\":[{\"id\":1,\"level\":{\"numberOfTurns\":20}},"
                                                "{\"id\":3,\"level\":{\"numberOfTurns\":30}},"
                                                "{\"id\":2,\"level\":{\"numberOfTurns\":25}},"
                                                "{\"id\":4,\"level\":{\"numberOfTurns\":0}},"
                                                "{\"id\":4,\"level\":{\"numberOfTurns\":40}}]}");
    Vedozorari::CStaticResourceProvider provider(persistence, stub.rpcData, &http, stub.api, false);
    CLevelDataManager levels(SERVER_PATH, RESOURCE_PATH, provider);
    struct SCase
    {
        int id;
        long long turns;
    };
    // A file out of id order is still read by id; a level listed twice has no description, as
    // nothing tells which copy is meant; -1 stands for no level.
    const SCase cases[] = {{0, -1}, {-3, -1}, {1, 20}, {2, 25}, {3, 30}, {4, -1}};
    for (const SCase& test : cases)
    {
        const CLevelData* level = levels.GetLevelData(test.id);
        if (test.turns < 0)
        {
            EXPECT_EQ(level, nullptr) << test.id;
            continue;
        }
        ASSERT_NE(level, nullptr) << test.id;
        EXPECT_EQ(level->id, test.id);
        EXPECT_EQ(level->level->GetObjectValue("numberOfTurns")->GetInteger(), test.turns);
    }
}

TEST_F(LevelDataTest, ADownloadedCopyWinsUnlessItDoesNotParse)
{
    bundle.Write("derar_init_data/levels.json", "{\"levels\":[{\"id\":1,\"level\":{}},{\"id\":2,\"level\":{}}]}");
    struct SCase
    {
        const char* downloaded;
        std::vector<int> ids;
        bool logged;
    };
    const SCase cases[] = {
        {"{\"levels\":[{\"id\":1,\"level\":{}},{\"id\":2,\"level\":{}},{\"id\":3,\"level\":{}}]}", {1, 2, 3}, false},
        {"<html><body>Internal error</body></html>", {1, 2}, true},
        {"{\"levels\":[{\"id\":1,", {1, 2}, true},
        {"{\"something\":\"else\"}", {1, 2}, true},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.downloaded);
        StoreDownload(test.downloaded);
        Vedozorari::CStaticResourceProvider provider(persistence, stub.rpcData, &http, stub.api, false);
        LogCapture log(CLog::LEVEL_ERROR);
        CLevelDataManager levels(SERVER_PATH, RESOURCE_PATH, provider);
        EXPECT_EQ(Ids(levels), test.ids);
        EXPECT_EQ(log.Contains("does not parse"), test.logged);
    }
}

// A stand-in for the game's check: a level is playable when it says so.
bool SaysPlayable(const Json::CJsonNode& level, std::string& why)
{
    const Json::CJsonNode* playable = level.GetObjectValue("playable");
    why = "it says it is not";
    return playable != nullptr && playable->GetType() == Json::CJsonNode::JSON_BOOL && playable->GetBool();
}

// Levels 1 to 3 by where each description comes from, "-" for none.
std::vector<std::string> From(const CLevelDataManager& levels)
{
    std::vector<std::string> from;
    for (int id = 1; id <= 3; ++id)
    {
        const CLevelData* level = levels.GetLevelData(id);
        from.push_back(level != nullptr ? level->level->GetObjectValue("from")->GetString() : "-");
    }
    return from;
}

// The start does not wait for a kept copy: the bundle's levels serve while it is judged off the
// frame, and its levels replace them only when every level of the map is playable and none is
// listed twice; otherwise the bundle's stay, one warning names the first fault, and the copy is no
// longer up to date.
TEST_F(LevelDataTest, AKeptCopyIsJudgedAfterTheStartAndReplacesTheBundlesLevelsOnlyWhenWhole)
{
    bundle.Write("derar_init_data/levels.json",
                 "{\"levels\":[{\"id\":1,\"level\":{\"playable\":true,\"from\":\"bundle\"}},"
                 "{\"id\":2,\"level\":{\"playable\":true,\"from\":\"bundle\"}},"
                 "{\"id\":3,\"level\":{\"playable\":true,\"from\":\"bundle\"}}]}");
    struct SCase
    {
        const char* kept;
        const char* warning;
    };
    const SCase cases[] = {
        {"{\"levels\":[{\"id\":1,\"level\":{\"playable\":true,\"from\":\"kept\"}},"
         "{\"id\":2,\"level\":{\"playable\":true,\"from\":\"kept\"}},"
         "{\"id\":3,\"level\":{\"playable\":true,\"from\":\"kept\"}}]}",
         nullptr},
        {"{\"levels\":[{\"id\":1,\"level\":{\"playable\":false,\"from\":\"kept\"}},"
         "{\"id\":2,\"level\":{\"playable\":true,\"from\":\"kept\"}},"
         "{\"id\":3,\"level\":{\"playable\":true,\"from\":\"kept\"}}]}",
         "the copy of /game/mobile/levels.json is not playable (level 1: it says it is not); the levels of "
         "res/derar_init_data/levels.json stay in play; it is asked for again at the next run online"},
        {"{\"levels\":[]}", "the copy of /game/mobile/levels.json is not playable (level 1 has no description);"},
        // The bad copy of level 2 first, the good one where its id would put it.
        {"{\"levels\":[{\"id\":2,\"level\":{\"playable\":false,\"from\":\"kept\"}},"
         "{\"id\":1,\"level\":{\"playable\":true,\"from\":\"kept\"}},"
         "{\"id\":2,\"level\":{\"playable\":true,\"from\":\"kept\"}},"
         "{\"id\":3,\"level\":{\"playable\":true,\"from\":\"kept\"}}]}",
         "is not playable (level 2 is listed 2 times);"},
        // A level off the map listed twice: the file is not whole.
        {"{\"levels\":[{\"id\":1,\"level\":{\"playable\":true,\"from\":\"kept\"}},"
         "{\"id\":2,\"level\":{\"playable\":true,\"from\":\"kept\"}},"
         "{\"id\":3,\"level\":{\"playable\":true,\"from\":\"kept\"}},"
         "{\"id\":9,\"level\":{}},{\"id\":9,\"level\":{}}]}",
         "is not playable (level 9 is listed 2 times);"},
        {"<html>", "is not playable (no JSON object with a \"levels\" list: invalid character at byte 0 of 6);"},
    };
    CVector<int> map;
    for (int id = 1; id <= 3; ++id)
        map.PushBack(id);
    const std::vector<std::string> bundled = {"bundle", "bundle", "bundle"};
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.kept);
        StoreDownload(test.kept);
        Vedozorari::CStaticResourceProvider provider(persistence, stub.rpcData, &http, stub.api, false);
        LogCapture log(CLog::LEVEL_WARNING);
        CLevelDataManager levels(SERVER_PATH, RESOURCE_PATH, provider, map, &SaysPlayable);
        EXPECT_EQ(From(levels), bundled);
        EXPECT_TRUE(provider.IsChecking());
        bool replaced = false;
        for (int frame = 0; frame < 60000 && provider.IsChecking(); ++frame)
        {
            provider.Update();
            replaced = levels.TakeReplaced() || replaced;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(provider.IsChecking());
        EXPECT_EQ(replaced, test.warning == nullptr);
        EXPECT_FALSE(levels.TakeReplaced());
        const std::vector<std::string> kept = {"kept", "kept", "kept"};
        EXPECT_EQ(From(levels), test.warning == nullptr ? kept : bundled);
        std::string state;
        persistence.LoadText(Vedozorari::CStaticResourceProvider::mStateFileName, state, 0);
        EXPECT_NE(state.find(test.warning != nullptr ? "\"localChecksum\":\"\"" : "\"localChecksum\":\"a\""),
                  std::string::npos)
            << state;
        ASSERT_EQ(log.Messages().size(), test.warning != nullptr ? 1u : 0u);
        if (test.warning != nullptr)
        {
            EXPECT_TRUE(log.Contains(test.warning)) << log.Messages()[0];
        }
    }
}

// The verdict on a kept copy may come after its manager is gone (it hears nothing then), and the
// provider may go first (a quit).
TEST_F(LevelDataTest, AKeptCopysVerdictAfterItsManagerIsGoneIsDropped)
{
    bundle.Write("derar_init_data/levels.json", "{\"levels\":[{\"id\":1,\"level\":{\"playable\":true}}]}");
    StoreDownload("{\"levels\":[{\"id\":1,\"level\":{\"playable\":true}}]}");
    CVector<int> map;
    map.PushBack(1);
    for (const bool quit : {false, true})
    {
        SCOPED_TRACE(quit ? "provider gone" : "manager gone");
        auto provider =
            std::make_unique<Vedozorari::CStaticResourceProvider>(persistence, stub.rpcData, &http, stub.api, false);
        auto levels = std::make_unique<CLevelDataManager>(SERVER_PATH, RESOURCE_PATH, *provider, map, &SaysPlayable);
        ASSERT_TRUE(provider->IsChecking());
        if (quit)
        {
            provider.reset();
            continue;
        }
        levels.reset();
        for (int frame = 0; frame < 60000 && provider->IsChecking(); ++frame)
        {
            provider->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(provider->IsChecking());
    }
}

// A level file passes only when it describes every level of the map playably; the reason names
// the first level that fails.
TEST(LevelDataFileCheck, NamesTheFirstLevelOfTheMapThatCannotBePlayed)
{
    struct SCase
    {
        const char* text;
        const char* why;
    };
    const SCase cases[] = {
        {"{\"levels\":[{\"id\":2,\"level\":{\"playable\":true}},{\"id\":1,\"level\":{\"playable\":true}},"
         "{\"id\":9,\"level\":{}}]}",
         ""},
        {"{\"levels\":[{\"id\":1,\"level\":{\"playable\":true}},{\"id\":2,\"level\":{}}]}",
         "level 2: it says it is not"},
        {"{\"levels\":[{\"id\":2,\"level\":{\"playable\":true}}]}", "level 1 has no description"},
        // The check and the game must read the same copy: none is taken from a level listed twice.
        {"{\"levels\":[{\"id\":2,\"level\":{}},{\"id\":2,\"level\":{\"playable\":true}},"
         "{\"id\":1,\"level\":{\"playable\":true}}]}",
         "level 2 is listed 2 times"},
        {"{\"levels\":[{\"id\":1,\"level\":{\"playable\":true}},{\"id\":2,\"level\":{\"playable\":true}},"
         "{\"id\":9,\"level\":{}},{\"id\":9,\"level\":{}},{\"id\":9,\"level\":{}}]}",
         "level 9 is listed 3 times"},
        {"{\"levels\":[]}", "level 1 has no description"},
        {"{\"levels\":{}}", "no JSON object with a \"levels\" list"},
        {"<html>", "no JSON object with a \"levels\" list: invalid character at byte 0 of 6"},
        {"", "no JSON object with a \"levels\" list"},
    };
    CVector<int> map;
    map.PushBack(1);
    map.PushBack(2);
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.text);
        std::string why = "left over";
        EXPECT_EQ(CLevelDataManager::CheckLevelFile(test.text, static_cast<unsigned int>(std::strlen(test.text)), map,
                                                    &SaysPlayable, why),
                  std::string(test.why).empty());
        EXPECT_EQ(why, test.why);
    }
}

// The file check in steps, as a download meets it: the preparation (another thread's) parses but
// judges no level; each step then judges one level of the map, the last also the ids listed
// twice; a preparation cancelled before it ends gives a refusal at the first step.
TEST(LevelDataFileCheck, JudgesOneLevelOfTheMapAStepAndNoneWhilePreparing)
{
    const std::string text = "{\"levels\":[{\"id\":1,\"level\":{\"playable\":true}},"
                             "{\"id\":2,\"level\":{\"playable\":true}},{\"id\":9,\"level\":{}},"
                             "{\"id\":9,\"level\":{}}]}";
    CVector<int> map;
    map.PushBack(1);
    map.PushBack(2);
    int judged = 0;
    const CLevelDataManager::LevelCheck counting = [&judged](const Json::CJsonNode& level, std::string& why)
    {
        ++judged;
        return SaysPlayable(level, why);
    };
    CLevelFileCheck file(text.data(), static_cast<unsigned int>(text.size()), map, counting);
    const std::atomic<bool> going(false);
    file.Prepare(going);
    EXPECT_EQ(judged, 0);
    EXPECT_FALSE(file.Step());
    EXPECT_EQ(judged, 1);
    EXPECT_FALSE(file.Step());
    EXPECT_EQ(judged, 2);
    EXPECT_TRUE(file.Step());
    std::string why;
    EXPECT_FALSE(file.Passed(why));
    EXPECT_EQ(why, "level 9 is listed 2 times");

    CLevelFileCheck cancelled(text.data(), static_cast<unsigned int>(text.size()), map, counting);
    const std::atomic<bool> gone(true);
    cancelled.Prepare(gone);
    EXPECT_TRUE(cancelled.Step());
    EXPECT_FALSE(cancelled.Passed(why));
    EXPECT_EQ(judged, 2);
}

// The provider and the level data against the loopback backend, over the shipped bundle.
class LevelDataBackendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(stub.IsRunning());
        CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
    }
    void TearDown() override { CFileFolders::SetBundleDirectory(nullptr); }

    // One run: the level data read at start, the listing, then (after the fault, if any, is
    // queued) the downloads it started, and the level data a later start would read.
    std::vector<int> Run(std::vector<int>& idsAfter, const char* faultBeforeDownload = nullptr)
    {
        Vedozorari::CStaticResourceProvider provider(persistence, stub.rpcData, &stub.http, stub.api, false);
        const std::vector<int> ids = Ids(CLevelDataManager(SERVER_PATH, RESOURCE_PATH, provider));
        provider.Update();
        stub.sender.SendAll(true);
        EXPECT_TRUE(
            PollUntil(stub.http, [&] { return provider.GetResource(SERVER_PATH)->remoteChecksum.Get()[0] != '\0'; }));
        if (faultBeforeDownload != nullptr)
        {
            EXPECT_TRUE(stub.backend.QueueFault(faultBeforeDownload));
        }
        provider.Update();
        EXPECT_TRUE(PollUntil(stub.http, [&] { return provider.GetDownloads().GetSize() == 0; }));
        idsAfter = Ids(CLevelDataManager(SERVER_PATH, RESOURCE_PATH, provider));
        return ids;
    }
    std::string Gets()
    {
        bool ok = false;
        return TestBackend::Exchange(stub.backend.Port(), "GET", "/_control/gets", "", ok);
    }
    void Serve(const std::string& content)
    {
        bool ok = false;
        TestBackend::Exchange(stub.backend.Port(), "POST", "/_control/static",
                              std::string("{\"path\": \"") + SERVER_PATH + "\", \"content\": \"" + content + "\"}", ok);
        ASSERT_TRUE(ok);
    }

    StubBackend stub;
    TempFolder folder;
    Vedozorari::CSDPersistenceManager persistence{folder.Path().c_str(), false};
};

TEST_F(LevelDataBackendTest, ADownloadAnsweredWithAnErrorPageKeepsTheBundledLevels)
{
    std::vector<int> shipped;
    for (int id = 1; id <= SHIPPED_LEVELS; ++id)
        shipped.push_back(id);
    LogCapture log(CLog::LEVEL_NONE);
    std::vector<int> after;
    EXPECT_EQ(Run(after, "{\"fault\": \"html500\", \"method\": \"/game/mobile/levels.json\"}"), shipped);
    const std::string gets = Gets();
    // The path follows the transport's own "/".
    EXPECT_NE(gets.find("\"//game/mobile/levels.json?"), std::string::npos) << gets;
    EXPECT_EQ(after, shipped);
}

TEST_F(LevelDataBackendTest, AnUnchangedChecksumDownloadsNothing)
{
    Serve("{\\\"levels\\\": [{\\\"id\\\": 1, \\\"level\\\": {}}]}");
    std::vector<int> after;
    LogCapture log(CLog::LEVEL_NONE);
    EXPECT_EQ(Run(after).size(), static_cast<size_t>(SHIPPED_LEVELS));
    EXPECT_EQ(after, std::vector<int>{1});
    EXPECT_NE(Gets().find("levels.json?"), std::string::npos);

    // The next run reads the copy and finds it current.
    ASSERT_TRUE(stub.backend.Reset());
    Serve("{\\\"levels\\\": [{\\\"id\\\": 1, \\\"level\\\": {}}]}");
    EXPECT_EQ(Run(after), std::vector<int>{1});
    EXPECT_EQ(Gets(), "[]");
    EXPECT_EQ(after, std::vector<int>{1});
}
} // namespace

// The backend's faults hit the request they name: one without a method is the next JSON-RPC
// batch's and never a download's; one naming the file's path is that download's. The download's
// line says what went wrong and names the file.
TEST_F(LevelDataBackendTest, FaultsHitTheRequestTheyNameAndTheDownloadSaysWhy)
{
    struct SCase
    {
        const char* fault;
        bool stored;
        // The download's line, or null for none.
        const char* logged;
        bool nextListingFails;
    };
    const SCase cases[] = {
        {"{\"fault\": \"html500\"}", true, nullptr, true},
        {"{\"fault\": \"html500\", \"method\": \"/game/mobile/levels.json\"}", false, "answered HTTP 500", false},
        {"{\"fault\": \"cut\", \"method\": \"/game/mobile/levels.json\"}", false, "failed: Transferred a partial file",
         false},
        {"{\"fault\": \"empty\", \"method\": \"/game/mobile/levels.json\"}", false, "answered HTTP 200 with nothing",
         false},
        {"{\"fault\": \"close\", \"method\": \"/game/mobile/levels.json\"}", false, "failed: ", false},
        {"{\"fault\": \"delay\", \"seconds\": 0.2, \"method\": \"/game/mobile/levels.json\"}", true, nullptr, false},
    };
    std::vector<int> shipped;
    for (int id = 1; id <= SHIPPED_LEVELS; ++id)
        shipped.push_back(id);
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.fault);
        ASSERT_TRUE(stub.backend.Reset());
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            std::filesystem::remove_all(entry.path());
        Serve("{\\\"levels\\\": [{\\\"id\\\": 1, \\\"level\\\": {}}]}");
        std::vector<int> after;
        {
            LogCapture log(CLog::LEVEL_WARNING);
            EXPECT_EQ(Run(after, test.fault), shipped);
            EXPECT_EQ(after, test.stored ? std::vector<int>{1} : shipped);
            const std::string line = "the download of /game/mobile/levels.json ";
            EXPECT_EQ(log.Contains(line.c_str()), test.logged != nullptr);
            if (test.logged != nullptr)
            {
                EXPECT_TRUE(log.Contains(test.logged)) << (log.Messages().empty() ? "" : log.Messages()[0]);
            }
        }
        // The next batch, another run's listing, meets the fault only when no download took it.
        LogCapture log(CLog::LEVEL_WARNING);
        Vedozorari::CStaticResourceProvider next(persistence, stub.rpcData, &stub.http, stub.api, false);
        next.Update();
        stub.sender.SendAll(true);
        EXPECT_TRUE(PollUntil(stub.http, [&] { return !next.IsListingInFlight(); }));
        EXPECT_EQ(log.Contains("the file listing failed"), test.nextListingFails);
    }
}
