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

#include <memory>
#include <string>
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
        // Entries lacking either member are left out; an id that is no integer reads as 0.
        {"{\"levels\":[{\"id\":1},{\"level\":{}},{\"id\":\"2\",\"level\":{}},{\"id\":3,\"level\":[]},7]}", {0, 3}},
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
                                                "{\"id\":2,\"level\":{\"numberOfTurns\":25}}]}");
    Vedozorari::CStaticResourceProvider provider(persistence, stub.rpcData, &http, stub.api, false);
    CLevelDataManager levels(SERVER_PATH, RESOURCE_PATH, provider);
    struct SCase
    {
        int id;
        long long turns;
    };
    // A file out of id order is still read by id; -1 stands for no level.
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
    EXPECT_EQ(Run(after, "{\"fault\": \"html500\"}"), shipped);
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
