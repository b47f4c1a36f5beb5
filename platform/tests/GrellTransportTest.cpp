// Runs of the grell executable that look at the transport: offline runs, a plain JSON-RPC 2.0
// peer that reads no gzip bodies, a quit while the backend holds an answer back, a backend
// reached over TLS only, and a level download that is not what its listing announced.
#include "GrellSessionSupport.h"
#include "coretest/ReadAll.h"
#include "coretest/TempFolder.h"
#include "jsonrpctest/SelfSignedTlsServer.h"
#include "jsonrpctest/TestBackend.h"
#include "vedozorari-common/tracking/CTrackingLog.h"
#include "vedozorari/install/CMd5.h"
#include "vedozorari/staticresource/CStaticResource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace GrellSessionSupport;

namespace
{
const char LEVELS_URL[] = "/game/mobile/levels.json";
// The run of WIN_LEVEL_ONE's walk from the menu: it wins won/level1.json, not failed/level1.json.
const char TRANSPORT_WALK_ARGUMENTS[] = "--headless --seed 1 --frames 1330";

// The records waiting in the documents folder's tracking log, each as its text.
std::vector<std::string> WaitingTracking(const TempFolder& folder)
{
    std::vector<std::string> records;
    std::unique_ptr<ITrackingLog> log(
        CTrackingLogFactory::Open((folder.Path() + "data/tracklog.dat").c_str(), ITrackingLog::MODE_OPEN));
    int bundle = -1;
    ITrackingLog::EPriority priority = ITrackingLog::PRIORITY_LOW;
    while (log->ExpidateBundle(&bundle, &priority) == ITrackingLog::RESULT_DONE)
    {
        const void* record = nullptr;
        int length = 0;
        while ((record = log->NextRecord(bundle, record, &length)) != nullptr)
            records.emplace_back(static_cast<const char*>(record), static_cast<size_t>(length));
    }
    return records;
}
// The downloaded level data as the game keeps it; empty while none is kept.
std::string KeptLevelData(const TempFolder& folder)
{
    return KeptText(folder, Vedozorari::CStaticResource(LEVELS_URL).localFilename.Get());
}

// The bundle's backend configuration with "https" on and the CA file trusted.
void UseHttps(const TempFolder& folder, const std::string& caFile)
{
    std::string config = ReadAll(folder.Path() + "res/derar_config.json");
    config.insert(config.find('{') + 1, "\n  \"https\": true,\n  \"caFile\": " + Quoted(caFile) + ",");
    folder.Write("res/derar_config.json", config);
}
} // namespace

// With "https" on, the backend is reached through a front that speaks TLS only, as a backend
// that refuses plain HTTP does. The level data it serves in place of the bundle's arrives that
// way, verified against the CA the configuration names, is kept, and is what the next run plays.
TEST(GrellTransport, WithHttpsTheLevelDataArrivesOverTlsAndTheNextRunPlaysIt)
{
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    const std::string ca = folder.Path() + "ca.pem";
    SelfSignedTlsServer front(ca, "127.0.0.1", backend.Port());
    ASSERT_NE(front.Port(), 0);
    const std::string bundle = MakeBundleWithLevels(folder, front.Port(), {{1, LEVELS + "failed/level1.json"}});
    UseHttps(folder, ca);
    const std::string served = LevelDataWithLevels({{1, LEVELS + "won/level1.json"}});
    ASSERT_FALSE(Control(backend, "POST", "/_control/static",
                         std::string("{\"path\":\"") + LEVELS_URL + "\",\"content\":" + Quoted(served) + "}")
                     .empty());

    SRun run = RunGrell(folder, bundle, "--headless --frames 240");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_GT(front.CompletedHandshakes(), 0);
    const std::string gets = Control(backend, "GET", "/_control/gets");
    EXPECT_EQ(
        Occurrences(gets, std::string(LEVELS_URL) + "?" + Vedozorari::CMd5::HexDigest(served.data(), served.size())), 1)
        << gets << run.errors;
    // The attribution load, on the same host, came that way too.
    EXPECT_EQ(Occurrences(gets, "\"/firststart?"), 1) << gets;
    // Compared whole, not printed: the file is long.
    EXPECT_TRUE(KeptLevelData(folder) == served) << KeptLevelData(folder).size() << " bytes kept";

    const std::string walk = folder.Write("walk.txt", WIN_LEVEL_ONE);
    run = RunGrell(folder, bundle, std::string(TRANSPORT_WALK_ARGUMENTS) + " --offline --input " + walk);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "level 1 completed, 1 star\n");
}

// Someone on the path answers the level data's download with other levels than the listing
// announced: nothing is kept and the bundle's levels stay in play. The next run asks again and
// keeps what it is then given.
TEST(GrellTransport, ALevelDownloadOtherThanAnnouncedIsNotKeptAndTheBundlesLevelsArePlayed)
{
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    const std::string bundle = MakeBundleWithLevels(folder, backend, {{1, LEVELS + "won/level1.json"}});
    ASSERT_FALSE(bundle.empty());
    const std::string forged = LevelDataWithLevels({{1, LEVELS + "failed/level1.json"}});
    ASSERT_TRUE(backend.QueueFault(std::string("{\"fault\":\"forged\",\"method\":\"") + LEVELS_URL +
                                   "\",\"content\":" + Quoted(forged) + "}"));

    SRun run = RunGrell(folder, bundle, "--headless --frames 240");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(Occurrences(run.errors, "not the announced"), 1) << run.errors;
    EXPECT_TRUE(KeptLevelData(folder).empty()) << KeptLevelData(folder).size() << " bytes kept";

    const std::string walk = folder.Write("walk.txt", WIN_LEVEL_ONE);
    run = RunGrell(folder, bundle, std::string(TRANSPORT_WALK_ARGUMENTS) + " --input " + walk);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "level 1 completed, 1 star\n");
    const std::string gets = Control(backend, "GET", "/_control/gets");
    EXPECT_EQ(Occurrences(gets, std::string(LEVELS_URL) + "?"), 2) << gets;
    EXPECT_TRUE(KeptLevelData(folder) == ReadAll(bundle + "derar_init_data/levels.json"))
        << KeptLevelData(folder).size() << " bytes kept";
}

// Offline the backend the bundle names hears nothing: no login, no files, no tracking; the
// tracking of the run, with the device's ids, waits in its log for a run online.
TEST(GrellTransport, OfflineNothingIsSentOrDownloadedAndTheTrackingWaits)
{
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    const std::string bundle = MakeBundle(folder, backend.Port());
    const SRun run = RunGrell(folder, bundle, "--headless --offline --frames 240");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Contains(run.errors, "Loading done")) << run.errors;
    EXPECT_EQ(backend.BatchLog(), "[]");
    EXPECT_EQ(Control(backend, "GET", "/_control/gets"), "[]");
    EXPECT_EQ(Occurrences(run.errors, "not sent"), 1) << run.errors;
    // Nothing was asked, so no listing failed.
    EXPECT_EQ(Occurrences(run.errors, "listing"), 0) << run.errors;
    // The attribution load failed without leaving the machine; the next run online tries again.
    const std::string attribution = KeptText(folder, "adtruth-state.dat");
    EXPECT_TRUE(Contains(attribution, "\"numFailedAttempts\":1,\"notificationSent\":false")) << attribution;

    const std::string vendorId = ReadAll(folder.Path() + "data/vendor_id.txt");
    ASSERT_FALSE(vendorId.empty());
    bool deviceTracked = false;
    for (const std::string& record : WaitingTracking(folder))
        deviceTracked = deviceTracked || Contains(record, vendorId.substr(0, vendorId.find_first_of("\r\n")));
    EXPECT_TRUE(deviceTracked);
}

// The shipped configuration compresses request bodies; a stock JSON-RPC 2.0 server refuses
// them with 400. The game asks again with plain bodies, says so once, and logs in.
TEST(GrellTransport, APlainJsonRpcPeerThatRefusesGzipBodiesLogsThePlayerIn)
{
    TestBackend server(3600, TestBackend::SERVER_PLAIN_JSON_RPC);
    ASSERT_NE(server.Port(), 0);
    TempFolder folder;
    const std::string bundle = MakeBundle(folder, server.Port());
    ASSERT_TRUE(Contains(ReadAll(bundle + "derar_config.json"), "\"compressData\": true"));
    const SRun run = RunGrell(folder, bundle, "--headless --frames 240");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(Occurrences(run.errors, "refused a gzip request body"), 1) << run.errors;
    // The account the server made (its ids start at 7001) is the active one.
    EXPECT_TRUE(Contains(KeptText(folder, "vorndom.dat"), "\"activeAccountUserId\":7001,"))
        << KeptText(folder, "vorndom.dat");

    bool ok = false;
    const std::string posts = TestBackend::Exchange(server.Port(), "GET", "/posts", "", ok);
    ASSERT_TRUE(ok);
    // The first body, gzip, met the refusal; it and every later one went plain.
    EXPECT_EQ(Occurrences(posts, "\"encoding\": \"gzip\""), 1) << posts;
    EXPECT_EQ(posts.find("\"encoding\": \"gzip\""), posts.find("\"encoding\"")) << posts;
    EXPECT_TRUE(Contains(posts, "\"AppVorndomApi.connect\"")) << posts;
}

// A quit while the backend holds the levels' synchronisation back ends the run at once: the
// frame's wait for the answer is cut short, the transfer cancelled rather than left to time out,
// and the result that waited for the backend is still kept for the next run.
TEST(GrellTransport, AQuitWithABatchInFlightEndsTheRunAndKeepsWhatWaits)
{
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    const std::string bundle = MakeBundle(folder, backend.Port());
    const std::string won = "[{\"id\":1,\"score\":100,\"stars\":1,\"locked\":false}]";
    ASSERT_TRUE(Keep(folder, "pending-syncronizations.dat", won));
    ASSERT_TRUE(backend.QueueFault("{\"fault\":\"hold\",\"method\":\"AppStarLevelApi.synchronizeLevels\"}"));
    // Quit once the backend holds the call: "[]" while none came.
    const SRun run = RunGrellQuitWhen(folder, bundle, "--headless --frames 100000",
                                      [&] { return backend.Calls("AppStarLevelApi.synchronizeLevels").size() > 2; });
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Contains(run.errors, "transfers cancelled on leaving")) << run.errors;
    EXPECT_FALSE(Contains(run.errors, "Timeout was reached")) << run.errors;

    // The level waits for its synchronisation: under no account, or under the one the login made
    // if its answer came first.
    const std::string accounts = KeptText(folder, "vorndom.dat");
    const size_t active = accounts.find("\"activeAccountUserId\":");
    const long long player = active != std::string::npos ? std::atoll(accounts.c_str() + active + 22) : 0;
    std::string pending = KeptText(folder, "pending-syncronizations.dat");
    if (player > 0)
        pending += KeptText(folder, "pending-syncronizations.dat", player);
    EXPECT_TRUE(Contains(pending, "{\"id\":1,\"score\":100,\"stars\":1,")) << pending;
}

// A kept level file at the download limit, padded where it breaks no bound, is read after the
// start; the player quits while it is read: the run ends at once with status 0, and the copy is
// neither taken nor refused.
TEST(GrellTransport, AQuitWhileTheKeptLevelFileIsReadEndsTheRun)
{
    TempFolder folder;
    const LevelFiles won = {{1, LEVELS + "won/level1.json"}};
    const std::string bundle = MakeBundleWithLevels(folder, 1, won);
    const std::string levels = LevelDataWithLevels(won);
    std::string padding = "{\"padding\": [";
    while (padding.size() + levels.size() < 16u * 1024u * 1024u - 64u)
        padding += "[], {}, [[1, 2]], ";
    const std::string kept = padding + "{}], " + levels.substr(levels.find('{') + 1);
    Vedozorari::CStaticResource resource(LEVELS_URL);
    resource.localChecksum = CString(Vedozorari::CMd5::HexDigest(kept.data(), kept.size()).c_str());
    resource.remoteChecksum = resource.localChecksum;
    CString state;
    resource.ToJson(state);
    ASSERT_FALSE(bundle.empty());
    ASSERT_TRUE(Keep(folder, resource.localFilename.Get(), kept));
    ASSERT_TRUE(Keep(folder, "static-resources.dat", std::string("[") + state.Get() + "]"));
    const SRun run = RunGrellQuitWhen(folder, bundle, "--headless --offline --frames 100000",
                                      [&] { return Contains(ReadAll(folder.Path() + "stderr.txt"), "judged off"); });
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_FALSE(Contains(run.errors, "Level data:")) << run.errors;
    EXPECT_FALSE(HasSanitizerReport(run.errors)) << run.errors;
}
