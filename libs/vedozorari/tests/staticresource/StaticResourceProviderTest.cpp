/*
 * Tests the provider that serves a file by URL from a cached copy or a bundled fallback and
 * replaces the copy when the backend announces another checksum. The usual path is Content(),
 * which makes the URL known, List(), which hands in the announcement and queues a download,
 * Update(), which sends it, and Answer(), which plays the transport. Resetting the provider while
 * the folder stays stands for the next run of the program, since copies and state live in that
 * folder. Content checks prepare on a thread of their own and need further Update() calls before
 * their verdict counts.
 */
#include "core/platform/CFileFolders.h"
#include "core/platform/CReachability.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"
#include "jsonrpc/http/CResponse.h"
#include "jsonrpctest/CapturingHttpSender.h"
#include "jsonrpctest/ScriptedHttpServer.h"
#include "jsonrpctest/TransportPolling.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"
#include "vedozorari/install/CMd5.h"
#include "vedozorari/staticresource/CStaticResourceProvider.h"
#include "vedozoraricommontest/StubBackend.h"
#include "vedozoraritest/StateFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

using namespace Vedozorari;

namespace
{
const char* const LEVELS_URL = "/game/mobile/levels.json";
// The leading res/ stands for the bundle directory: SetUp() writes data/levels.json into that
// folder, and this path finds it.
const char* const FALLBACK = "res/data/levels.json";

// The call does more than read: for a URL the provider has not met it also creates the resource
// entry, which is why tests call it before the listing and drop the result. A null text comes back
// as an empty one.
std::string Content(CStaticResourceProvider& provider, const char* url, const char* fallback = FALLBACK)
{
    CString out;
    provider.GetContent(url, fallback, &out);
    return out.Get() != nullptr ? out.Get() : "";
}

std::string Md5(const std::string& text) { return CMd5::HexDigest(text.data(), text.size()); }

// The listing's answer announcing the level file with the checksum.
std::string Listing(const std::string& checksum)
{
    return std::string("{\"/game/mobile/levels.json\": \"levels.json@") + checksum + "\"}";
}

TEST(StaticResource, IsUpToDateOnlyWithEqualKnownChecksums)
{
    struct SCase
    {
        const char* local;
        const char* remote;
        bool upToDate;
    };
    // Two empty checksums are equal and still not up to date, because an empty one means that
    // nothing is known.
    const SCase cases[] = {
        {"", "", false}, {"abc", "", false}, {"", "abc", false}, {"abc", "abd", false}, {"abc", "abc", true},
    };
    for (const SCase& test : cases)
    {
        CStaticResource resource("/a");
        resource.localChecksum = CString(test.local);
        resource.remoteChecksum = CString(test.remote);
        EXPECT_EQ(resource.IsUpToDate(), test.upToDate) << test.local << " / " << test.remote;
    }
}

TEST(StaticResource, CachesUnderTheHashOfItsUrlAndWritesCompactJson)
{
    CStaticResource resource(LEVELS_URL);
    char name[64];
    // The hash is printed as an unsigned int of at most ten digits, so the name takes 16 + 10 + 4
    // characters and its terminator, 31 in all, and fits in the 64.
    std::snprintf(name, sizeof(name), "static_resource_%u.dat", CStringId::CalculateFNV(LEVELS_URL));
    EXPECT_STREQ(resource.localFilename.Get(), name);
    resource.remoteChecksum = CString("c1");
    CString json;
    resource.ToJson(json);
    // The expected text fixes the order of the fields, the absence of spaces and the slashes
    // escaped with a backslash, so a change to the writer that still gives valid JSON fails here
    // too.
    EXPECT_EQ(std::string(json.Get()), std::string("{\"url\":\"\\/game\\/mobile\\/levels.json\",\"localFilename\":\"") +
                                           name + "\",\"localChecksum\":\"\",\"remoteChecksum\":\"c1\"}");
    CString path;
    // The checksum follows the URL as a query, so the path changes whenever another checksum is
    // announced.
    EXPECT_TRUE(resource.GetCDNUrl(&path));
    EXPECT_STREQ(path.Get(), "/game/mobile/levels.json?c1");
    // A path the download could only ask for cut short is not asked for at all.
    resource.remoteChecksum = CString(std::string(300, 'x').c_str());
    // The refusal also clears the output, which still held the path of the call before; a caller
    // that ignores the result gets an empty path and not the old one.
    EXPECT_FALSE(resource.GetCDNUrl(&path));
    EXPECT_STREQ(path.Get(), "");
}

// A provider over the loopback backend's listing, with downloads captured and its files in a
// folder; the bundle holds the fallback file.
class StaticResourceProviderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(stub.IsRunning());
        bundle.Write("data/levels.json", "{\"bundled\":true}");
        CFileFolders::SetBundleDirectory(bundle.Path().c_str());
    }
    // Runs before the members are destroyed, so the process-wide setting no longer points at the
    // bundle folder when that folder object goes.
    void TearDown() override { CFileFolders::SetBundleDirectory(nullptr); }

    // Builds the provider on first use, so a test that needs a given state file has to save it
    // before the first call. The https argument counts when the provider is built and is ignored
    // while one exists; a test that wants another value resets the provider first.
    CStaticResourceProvider& Provider(bool https = false)
    {
        if (!provider)
            provider = std::make_unique<CStaticResourceProvider>(persistence, stub.rpcData, &http, stub.api, https);
        return *provider;
    }
    // Answers the listing as the backend would, with the given JSON text.
    void List(const std::string& listing) { Provider().onGetFilesSuccess(1, listing.c_str()); }
    // Calls the provider as the transport would, with the request and the id recorded when the
    // download was sent. The index counts the requests recorded since the last clear, from 0, and
    // an index that was never sent throws.
    void Answer(size_t index, int statusCode, const std::string& body,
                Http::CResponse::EStatus status = Http::CResponse::STATUS_COMPLETED, const char* failure = "")
    {
        Http::CResponse response(
            Http::CResponseHeader(Http::HEADER_VERSION_RESPONSE, statusCode, Http::CHeaderFields()),
            Tcp::CPacket(body.data(), static_cast<unsigned int>(body.size())), 0, 0, status);
        response.SetFailure(failure);
        Provider().OnResponse(*http.sent.at(index).request, response, http.sent.at(index).id);
    }

    StubBackend stub;
    TempFolder bundle;
    TempFolder folder;
    CSDPersistenceManager persistence{folder.Path().c_str(), false};
    CapturingHttpSender http;
    // Declared last and so destroyed first, while the transport, the persistence and the stub it
    // was given still exist. Its destructor needs the transport, to take itself off as listener.
    std::unique_ptr<CStaticResourceProvider> provider;
};

TEST_F(StaticResourceProviderTest, AnUnknownUrlServesTheFallbackAndIsDownloadedInTheSameRun)
{
    EXPECT_EQ(Content(Provider(), LEVELS_URL), "{\"bundled\":true}");
    ASSERT_NE(Provider().GetResource(LEVELS_URL), nullptr);
    List("{\"/game/mobile/levels.json\": \"levels.json@v2\"}");
    EXPECT_STREQ(Provider().GetResource(LEVELS_URL)->remoteChecksum.Get(), "v2");
    // The announcement alone queues the download, and nothing goes to the transport until Update()
    // runs.
    ASSERT_EQ(Provider().GetDownloads().GetSize(), 1);
    EXPECT_TRUE(http.sent.empty());

    Provider().Update();
    ASSERT_EQ(http.sent.size(), 1u);
    const Http::CRequest& request = *http.sent[0].request;
    EXPECT_EQ(request.GetHeader().GetPacketType(), Http::PACKET_TYPE_GET);
    EXPECT_EQ(request.GetHeader().GetHost(), "127.0.0.1");
    EXPECT_EQ(request.GetHeader().GetPort(), stub.rpcData.port);
    // Handed over as it stands: the transport's own "/" comes before it.
    EXPECT_EQ(request.GetHeader().GetPath(), "/game/mobile/levels.json?v2");
    EXPECT_EQ(request.GetBody().GetSize(), 0u);
    EXPECT_FALSE(request.IsHttps());
    EXPECT_EQ(request.GetTimeoutSeconds(), CStaticResourceProvider::DOWNLOAD_TIMEOUT_SECONDS);

    // The announced v2 does not have the form of an MD5, so there is nothing to compare the body
    // with and it is stored as it came.
    Answer(0, 200, "{\"downloaded\":true}");
    EXPECT_EQ(Provider().GetDownloads().GetSize(), 0);
    EXPECT_TRUE(Provider().GetResource(LEVELS_URL)->IsUpToDate());
    EXPECT_EQ(Content(Provider(), LEVELS_URL), "{\"downloaded\":true}");

    // The next run knows the copy and its checksum.
    provider.reset();
    EXPECT_EQ(Content(Provider(), LEVELS_URL), "{\"downloaded\":true}");
    EXPECT_STREQ(Provider().GetResource(LEVELS_URL)->localChecksum.Get(), "v2");
}

TEST_F(StaticResourceProviderTest, DownloadsGoOverTlsWhenTheBackendIsReachedSo)
{
    for (const bool https : {false, true})
    {
        // Without the reset the second round would keep the first provider and its https value.
        // The first round's request is left unanswered, so no copy exists and the listing queues a
        // download again.
        provider.reset();
        http.sent.clear();
        // Has to come before List(), because List() calls Provider() without the argument and
        // would build one that does not use TLS.
        Content(Provider(https), LEVELS_URL);
        List(Listing("v2"));
        Provider().Update();
        ASSERT_EQ(http.sent.size(), 1u);
        EXPECT_EQ(http.sent[0].request->IsHttps(), https);
    }
}

TEST_F(StaticResourceProviderTest, ADownloadIsStoredOnlyWhenItMatchesTheAnnouncedMd5)
{
    const std::string body = "{\"downloaded\":true}";
    std::string capitals = Md5(body);
    // toupper() is defined for the values of unsigned char, so each character is converted before
    // the call.
    for (char& c : capitals)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    struct SCase
    {
        const char* name;
        std::string announced;
        bool stored;
        // The one line logged about the checksum, or null for none.
        const char* logged;
    };
    // An announced text of 32 hex digits is binding, in capitals or not. Anything else cannot be
    // compared, so the body is stored and a line says so: dropping one digit leaves 31, and
    // putting a g in front of those makes 32 that are not all hex.
    const SCase cases[] = {
        {"its MD5", Md5(body), true, nullptr},
        {"its MD5 in capitals", capitals, true, nullptr},
        {"another MD5", Md5("{\"downloaded\":false}"), false, "not the announced"},
        {"31 hex digits", Md5(body).substr(1), true, "no MD5"},
        {"32 digits not all hex", "g" + Md5(body).substr(1), true, "no MD5"},
        {"another scheme's checksum", "v3", true, "no MD5"},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Each case has a folder of its own, or the copy stored by one would be served in the
        // next. The provider is declared after the things it uses, so it is destroyed before them.
        TempFolder files;
        CSDPersistenceManager kept(files.Path().c_str(), false);
        CapturingHttpSender transport;
        CStaticResourceProvider resources(kept, stub.rpcData, &transport, stub.api, false);
        Content(resources, LEVELS_URL);
        resources.onGetFilesSuccess(1, Listing(test.announced).c_str());
        resources.Update();
        ASSERT_EQ(transport.sent.size(), 1u);
        // Starts once the request is out, so that the count below covers just the lines caused by
        // the answer.
        LogCapture log(CLog::LEVEL_INFO);
        transport.Answer(0, Http::CResponse::STATUS_COMPLETED, "application/json", body);
        EXPECT_EQ(resources.GetResource(LEVELS_URL)->IsUpToDate(), test.stored);
        EXPECT_EQ(Content(resources, LEVELS_URL), test.stored ? body : "{\"bundled\":true}");
        ASSERT_EQ(log.Messages().size(), test.logged != nullptr ? 1u : 0u);
        if (test.logged == nullptr)
            continue;
        EXPECT_TRUE(log.Contains(test.logged)) << log.Messages()[0];
        EXPECT_TRUE(log.Contains(LEVELS_URL)) << log.Messages()[0];
        EXPECT_TRUE(log.Contains(test.announced.c_str())) << log.Messages()[0];
        // A refused download is logged with both sums, the announced one and that of the bytes
        // received, so the line shows how they differ.
        if (!test.stored)
        {
            EXPECT_TRUE(log.Contains(Md5(body).c_str())) << log.Messages()[0];
        }
    }
}

// Over the wire: the server answers the download with other bytes than the listing announced.
// The copy kept from an earlier download stays in use, and the next run asks for the file again.
TEST_F(StaticResourceProviderTest, AServerAnsweringOtherContentThanAnnouncedLeavesTheKeptCopyInUse)
{
    const std::string kept = "{\"kept\":true}";
    const std::string announced = "{\"announced\":true}";
    // The copy and its state are written by hand as an earlier run would leave them. The cached
    // name is derived from the URL, and equal local and remote checksums make the copy up to date
    // until the listing names another.
    const std::string cacheName = CStaticResource(LEVELS_URL).localFilename.Get();
    persistence.SaveText(cacheName.c_str(), kept.c_str(), 0, 0);
    const std::string state = "[{\"url\":\"/game/mobile/levels.json\",\"localFilename\":\"" + cacheName +
                              "\",\"localChecksum\":\"" + Md5(kept) + "\",\"remoteChecksum\":\"" + Md5(kept) + "\"}]";
    persistence.SaveText(CStaticResourceProvider::mStateFileName, state.c_str(), 0, 0);

    ScriptedHttpServer server;
    ASSERT_NE(server.Port(), 0);
    server.SetDefaultReply(
        ScriptedHttpServer::Reply(ScriptedHttpServer::Answer(200, "application/json", "{\"forged\":1}")));
    // Just the port differs, which sends the downloads to the scripted server; the listing is
    // handed in directly and needs no server.
    SRpcData endpoint = stub.rpcData;
    endpoint.port = server.Port();
    // Declared outside the block because both providers use it. The end of the block destroys the
    // first provider and so ends the first run.
    Http::CHttpCurlAsyncSender transport;
    {
        CStaticResourceProvider resources(persistence, endpoint, &transport, stub.api, false);
        resources.onGetFilesSuccess(1, Listing(Md5(announced)).c_str());
        resources.Update();
        LogCapture log;
        ASSERT_TRUE(PollUntil(transport, [&] { return resources.GetDownloads().GetSize() == 0; }));
        ASSERT_EQ(server.Received().size(), 1u);
        // There are two slashes because the URL brings its own and the transport puts one before
        // the path.
        EXPECT_EQ(server.Received()[0].target, "//game/mobile/levels.json?" + Md5(announced));
        EXPECT_EQ(log.Messages().size(), 1u);
        EXPECT_TRUE(log.Contains(Md5("{\"forged\":1}").c_str()));
        EXPECT_EQ(Content(resources, LEVELS_URL), kept);
        // The listing has set the remote checksum to the announced one while the local one is
        // still that of the kept copy, so the two differ.
        EXPECT_FALSE(resources.GetResource(LEVELS_URL)->IsUpToDate());
    }
    CStaticResourceProvider next(persistence, endpoint, &transport, stub.api, false);
    EXPECT_EQ(Content(next, LEVELS_URL), kept);
    next.onGetFilesSuccess(1, Listing(Md5(announced)).c_str());
    // The refused download did not change the local checksum, so the same announcement queues the
    // file again.
    EXPECT_EQ(next.GetDownloads().GetSize(), 1);
}

TEST_F(StaticResourceProviderTest, TheChecksumIsWhatFollowsTheLastAtSign)
{
    struct SCase
    {
        const char* announced;
        const char* checksum;
    };
    // With several signs the last one counts, so a@b@c gives c; without a sign the whole text is
    // the checksum.
    const SCase cases[] = {{"levels.json@abc", "abc"}, {"a@b@c", "c"}, {"plain", "plain"}};
    for (const SCase& test : cases)
    {
        provider.reset();
        Content(Provider(), LEVELS_URL);
        List(std::string("{\"/game/mobile/levels.json\": \"") + test.announced + "\"}");
        EXPECT_STREQ(Provider().GetResource(LEVELS_URL)->remoteChecksum.Get(), test.checksum) << test.announced;
    }
}

TEST_F(StaticResourceProviderTest, OnlyAnnouncedOutOfDateStringEntriesAreDownloaded)
{
    // Four entries with four outcomes: /same already has the announced k, /number is announced
    // with a number, /unlisted is not announced, and /old has k1 where k2 is announced. Just the
    // last is to be downloaded.
    const std::string state =
        "[{\"url\":\"/same\",\"localFilename\":\"same.dat\",\"localChecksum\":\"k\",\"remoteChecksum\":\"k\"},"
        "{\"url\":\"/number\",\"localFilename\":\"n.dat\",\"localChecksum\":\"\",\"remoteChecksum\":\"\"},"
        "{\"url\":\"/unlisted\",\"localFilename\":\"u.dat\",\"localChecksum\":\"\",\"remoteChecksum\":\"\"},"
        "{\"url\":\"/old\",\"localFilename\":\"old.dat\",\"localChecksum\":\"k1\",\"remoteChecksum\":\"k1\"}]";
    persistence.SaveText(CStaticResourceProvider::mStateFileName, state.c_str(), 0, 0);
    // This is the first use of the provider in the test, so it starts from the state saved above.
    List("{\"/same\": \"x@k\", \"/number\": 7, \"/old\": \"x@k2\"}");
    ASSERT_EQ(Provider().GetDownloads().GetSize(), 1);
    EXPECT_STREQ(Provider().GetDownloads()[0]->url.Get(), "/old");
    // A value that is no string is passed over and leaves the checksum of the entry as it was.
    EXPECT_STREQ(Provider().GetResource("/number")->remoteChecksum.Get(), "");
    // The announced checksums are kept at once.
    auto saved = ReadStateFile(persistence, CStaticResourceProvider::mStateFileName);
    ASSERT_TRUE(saved->IsValid());
    // Index 3 is /old, the fourth entry, as saving keeps the order. No Update() has run yet, so
    // the announced checksum is written before the download is even sent.
    EXPECT_STREQ((*saved->GetRoot()->GetArray())[3]->GetObjectValue("remoteChecksum")->GetString(), "k2");
}

// Whatever broke the download, its one line names the file and why, every time.
TEST_F(StaticResourceProviderTest, AnErrorPageOrABrokenTransferKeepsTheCopyInUseAndSaysWhy)
{
    const char* const tls = "SSL peer certificate or SSH remote key was not OK: SSL certificate problem: self-signed "
                            "certificate";
    struct SCase
    {
        int statusCode;
        Http::CResponse::EStatus status;
        const char* body;
        // What the transport said of it.
        const char* failure;
        const char* logged;
    };
    // The state of the transfer comes before the HTTP code: a 200 that broke off counts as failed,
    // and a completed 200 with no body is refused as well. Where the transport gave no reason, the
    // provider words one itself. The semicolons that end some expected texts show that the
    // transport's reason is logged to its end.
    const SCase cases[] = {
        {500, Http::CResponse::STATUS_COMPLETED, "<html><body>Internal error</body></html>", "", "answered HTTP 500"},
        {404, Http::CResponse::STATUS_COMPLETED, "not found", "", "answered HTTP 404"},
        {200, Http::CResponse::STATUS_COMPLETED, "", "", "answered HTTP 200 with nothing"},
        {0, Http::CResponse::STATUS_FAILED, "", tls,
         "failed: SSL peer certificate or SSH remote key was not OK: SSL "
         "certificate problem: self-signed certificate;"},
        {200, Http::CResponse::STATUS_FAILED, "{\"part",
         "Transferred a partial file: end of response with 90 bytes missing",
         "failed: Transferred a partial file: end of response with 90 bytes missing;"},
        {0, Http::CResponse::STATUS_TIMED_OUT, "", "Timeout was reached: Operation timed out after 60001 milliseconds",
         "failed: timed out (Timeout was reached: Operation timed out after 60001 milliseconds)"},
        {0, Http::CResponse::STATUS_TIMED_OUT, "", "", "failed: timed out after 60 s"},
        {0, Http::CResponse::STATUS_FAILED, "", "", "failed: the transfer broke off"},
    };
    // The transport logs a kind of failure once a run; the provider logs each download.
    for (int round = 0; round < 2; ++round)
    {
        for (const SCase& test : cases)
        {
            SCOPED_TRACE(test.logged);
            provider.reset();
            http.sent.clear();
            Content(Provider(), LEVELS_URL);
            // v3 cannot be compared with a body, so an error page has to be refused for its HTTP
            // code and not for its checksum.
            List("{\"/game/mobile/levels.json\": \"l@v3\"}");
            Provider().Update();
            ASSERT_EQ(http.sent.size(), 1u);
            LogCapture log;
            Answer(0, test.statusCode, test.body, test.status, test.failure);
            ASSERT_EQ(log.Messages().size(), 1u);
            EXPECT_TRUE(log.Contains(test.logged)) << log.Messages()[0];
            EXPECT_TRUE(log.Contains("the download of /game/mobile/levels.json")) << log.Messages()[0];
            // A failed download leaves the queue like a finished one. No copy was stored in an
            // earlier round, so the text in use is still the bundled file.
            EXPECT_EQ(Provider().GetDownloads().GetSize(), 0);
            EXPECT_FALSE(Provider().GetResource(LEVELS_URL)->IsUpToDate());
            EXPECT_EQ(Content(Provider(), LEVELS_URL), "{\"bundled\":true}");
        }
    }
}

// A download that does not read as the data it stands for is not kept; the next run asks again.
TEST_F(StaticResourceProviderTest, ADownloadItsCheckRefusesIsNotStored)
{
    const std::string good = "{\"good\":true}";
    const std::string bad = "{\"bad\":true}";
    // The bad body goes first. Both rounds share the folder, so a good copy stored earlier would
    // be served in place of the bundled file expected after the refusal.
    for (const std::string& body : {bad, good})
    {
        SCOPED_TRACE(body);
        provider.reset();
        http.sent.clear();
        // The reason is set whatever the verdict, but it matters on refusal alone: the good body
        // is expected to log nothing.
        Provider().SetContentCheck(LEVELS_URL,
                                   [](const char* data, unsigned int size, std::string& why)
                                   {
                                       why = "level 1 has no description";
                                       return std::string(data, size).find("good") != std::string::npos;
                                   });
        Content(Provider(), LEVELS_URL);
        // The true MD5 of the body is announced, so the checksum lets both bodies through and the
        // check alone decides.
        List(Listing(Md5(body)));
        Provider().Update();
        ASSERT_EQ(http.sent.size(), 1u);
        LogCapture log;
        Answer(0, 200, body);
        // The verdict comes in a frame after the answer.
        EXPECT_TRUE(Provider().IsChecking());
        // The verdict is taken up in Update(), so waiting for it means running frames. With 1 ms
        // of sleep in each, the limit of 60000 gives up after about a minute instead of hanging.
        for (int frame = 0; frame < 60000 && Provider().IsChecking(); ++frame)
        {
            Provider().Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(Provider().IsChecking());
        const bool kept = body == good;
        EXPECT_EQ(Provider().GetResource(LEVELS_URL)->IsUpToDate(), kept);
        EXPECT_EQ(Content(Provider(), LEVELS_URL), kept ? good : "{\"bundled\":true}");
        ASSERT_EQ(log.Messages().size(), kept ? 0u : 1u);
        if (!kept)
        {
            EXPECT_TRUE(log.Contains("the download of /game/mobile/levels.json is not usable (level 1 has no "
                                     "description)"))
                << log.Messages()[0];
        }
    }
}

// A check that takes long runs off the frame: frames go on while it prepares, its steps come one
// per frame, and a provider that goes (a quit) stops it at once instead of waiting for its end.
TEST_F(StaticResourceProviderTest, ALongCheckRunsOffTheFrameAndStopsWhenTheProviderGoes)
{
    // Shared between the test and the thread that runs Prepare(), hence the atomics. The step
    // count is a plain int because the steps are taken inside Update(), on the test's own thread.
    struct SSeen
    {
        std::atomic<bool> started{false};
        std::atomic<bool> release{false};
        std::atomic<bool> stopped{false};
        int steps = 0;
    };
    // Prepares until released or cancelled (never longer than a minute), then takes three steps.
    class CSlowCheck : public CStaticResourceProvider::IContentCheck
    {
    public:
        explicit CSlowCheck(SSeen& seen) : seen(seen) {}
        // The provider sets the flag to stop the check, so a long Prepare() has to keep looking at
        // it, here about once a millisecond. The value noted at the end tells a cancelled run from
        // a released one.
        void Prepare(const std::atomic<bool>& cancelled) override
        {
            seen.started = true;
            for (int i = 0; i < 60000 && !cancelled && !seen.release; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            seen.stopped = cancelled.load();
        }
        // True means done: the first two calls return false and the third returns true.
        bool Step() override { return ++seen.steps == 3; }
        bool Passed(std::string&) const override { return true; }

    private:
        SSeen& seen;
    };
    for (const bool quit : {true, false})
    {
        SCOPED_TRACE(quit ? "quit while preparing" : "released");
        provider.reset();
        http.sent.clear();
        SSeen seen;
        // This form takes a maker, which gets the downloaded text and returns a check object that
        // works in steps; the other form takes a plain function that gives its verdict in one
        // call.
        Provider().SetContentCheck(
            LEVELS_URL,
            [&seen](const std::string&) -> std::unique_ptr<CStaticResourceProvider::IContentCheck>
            { return std::make_unique<CSlowCheck>(seen); });
        Content(Provider(), LEVELS_URL);
        const std::string body = "{\"slow\":true}";
        List(Listing(Md5(body)));
        Provider().Update();
        ASSERT_EQ(http.sent.size(), 1u);
        Answer(0, 200, body);
        // Without this wait the provider could be reset before Prepare() had begun, and the quit
        // round would not test the stopping of a running check.
        for (int i = 0; i < 60000 && !seen.started; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(seen.started);
        // Frames while it prepares take no step.
        for (int frame = 0; frame < 5; ++frame)
            Provider().Update();
        EXPECT_EQ(seen.steps, 0);
        EXPECT_TRUE(Provider().IsChecking());
        if (quit)
        {
            // The flag is expected to be set as soon as reset() returns, so the destructor has to
            // cancel the check and also wait until Prepare() has ended. That wait is what lets
            // seen, a local of this round, be used by the other thread.
            provider.reset();
            EXPECT_TRUE(seen.stopped);
            EXPECT_EQ(seen.steps, 0);
            continue;
        }
        seen.release = true;
        // Ends at the first step. The Update() that finds the preparation done takes one step and
        // no more, which the count of 1 confirms.
        for (int frame = 0; frame < 60000 && seen.steps == 0; ++frame)
        {
            Provider().Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(seen.steps, 1);
        Provider().Update();
        EXPECT_EQ(seen.steps, 2);
        EXPECT_TRUE(Provider().IsChecking());
        // The third step reports the end, and this same Update() takes the verdict and stores the
        // body, so no further frame is needed before the new text is served.
        Provider().Update();
        EXPECT_FALSE(Provider().IsChecking());
        EXPECT_FALSE(seen.stopped);
        EXPECT_EQ(Content(Provider(), LEVELS_URL), body);
    }
}

// A kept copy is judged as a download is, off the frame; a newer download stored while it is
// judged wins: the older copy's check stops and its verdict is never heard.
TEST_F(StaticResourceProviderTest, AKeptCopysCheckGivesWayToANewerDownload)
{
    // Prepares until cancelled (never longer than a minute); passes.
    class CWaitingCheck : public CStaticResourceProvider::IContentCheck
    {
    public:
        explicit CWaitingCheck(std::atomic<bool>& stopped) : stopped(stopped) {}
        void Prepare(const std::atomic<bool>& cancelled) override
        {
            for (int i = 0; i < 60000 && !cancelled; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            stopped = cancelled.load();
        }
        bool Step() override { return true; }
        bool Passed(std::string&) const override { return true; }

    private:
        std::atomic<bool>& stopped;
    };
    const std::string older = "{\"older\":true}";
    const std::string newer = "{\"newer\":true}";
    // A first run stores the older copy. No check is set for the URL yet, so the copy is in use as
    // soon as the answer has been handled.
    Content(Provider(), LEVELS_URL);
    List(Listing(Md5(older)));
    Provider().Update();
    ASSERT_EQ(http.sent.size(), 1u);
    Answer(0, 200, older);
    ASSERT_EQ(Content(Provider(), LEVELS_URL), older);

    provider.reset();
    http.sent.clear();
    std::atomic<bool> stopped{false};
    // Set by the maker on the check's thread after judged is written. Once the test has seen it
    // true, judged is complete, so the string needs no lock of its own.
    std::atomic<bool> made{false};
    std::string judged;
    bool heard = false;
    // This check is for downloads and passes the newer one; the kept copy gets the waiting check
    // through CheckKeptCopy() below.
    Provider().SetContentCheck(LEVELS_URL, [](const char*, unsigned int, std::string&) { return true; });
    // The waiting check ends by a cancel or by its own limit of about a minute, so it is still
    // preparing when the newer download is answered.
    ASSERT_TRUE(Provider().CheckKeptCopy(
        LEVELS_URL,
        [&stopped, &judged, &made](const std::string& data) -> std::unique_ptr<CStaticResourceProvider::IContentCheck>
        {
            judged = data;
            made = true;
            return std::make_unique<CWaitingCheck>(stopped);
        },
        [&heard](CStaticResourceProvider::IContentCheck&, bool, const std::string&) { heard = true; }));
    EXPECT_TRUE(Provider().IsChecking());
    // The check's thread reads the kept copy: the newer download is stored only once it has.
    for (int i = 0; i < 60000 && !made; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(made);
    List(Listing(Md5(newer)));
    Provider().Update();
    ASSERT_EQ(http.sent.size(), 1u);
    Answer(0, 200, newer);
    for (int frame = 0; frame < 60000 && Provider().IsChecking(); ++frame)
    {
        Provider().Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(Provider().IsChecking());
    EXPECT_EQ(judged, older);
    // True can come from the cancel flag alone; a check that ran into its time limit would have
    // left it false.
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(heard);
    EXPECT_EQ(Content(Provider(), LEVELS_URL), newer);
    EXPECT_TRUE(Provider().GetResource(LEVELS_URL)->IsUpToDate());
}

// Offline a listing could only fail: none is asked and nothing is logged, until the network is
// there again.
TEST_F(StaticResourceProviderTest, OfflineNoListingIsAskedForUntilTheNetworkIsThere)
{
    CStaticResourceProvider& files = Provider();
    // Reachability is a setting of the whole process, so it is put back to true below. The checks
    // in between do not abort the test when they fail, so that line is reached.
    Network::SetReachabilitySetting(false);
    {
        LogCapture log;
        for (int i = 0; i < 3; ++i)
            files.Update();
        EXPECT_FALSE(files.IsListingInFlight());
        // The message is read when the check fails and not otherwise; there is then at least one,
        // so index 0 exists.
        EXPECT_TRUE(log.Messages().empty()) << log.Messages()[0];
    }
    Network::SetReachabilitySetting(true);
    files.Update();
    EXPECT_TRUE(files.IsListingInFlight());
    stub.sender.SendAll(true);
    ASSERT_TRUE(PollUntil(stub.http, [&] { return !files.IsListingInFlight(); }));
    const std::string calls = stub.backend.Calls("StaticFileManagerApi.getFiles");
    // Equal first and last positions mean at most one call, but they are equal as well when there
    // is none, since both are then npos. The next check rules that out.
    EXPECT_EQ(calls.find("getFiles"), calls.rfind("getFiles")) << calls;
    EXPECT_NE(calls.find("getFiles"), std::string::npos) << calls;
}

TEST_F(StaticResourceProviderTest, TheListingIsAskedForOncePerRun)
{
    CStaticResourceProvider& files = Provider();
    files.Update();
    // Refresh() is called while the first listing is still on its way, and Update() runs once more
    // after it; neither may add a second call.
    files.Refresh();
    files.Update();
    stub.sender.SendAll(true);
    ASSERT_TRUE(PollUntil(stub.http, [&] { return stub.backend.Calls("StaticFileManagerApi.getFiles") != "[]"; }));
    // The backend's answer ends the wait; later frames do not ask again.
    ASSERT_TRUE(PollUntil(stub.http, [&] { return !files.IsListingInFlight(); }));
    files.Update();
    // Once settled, a listing asked for again would have reached the backend.
    ASSERT_TRUE(stub.Settle());
    const std::string calls = stub.backend.Calls("StaticFileManagerApi.getFiles");
    EXPECT_EQ(calls.find("getFiles"), calls.rfind("getFiles")) << calls;
    EXPECT_NE(calls.find("[false]"), std::string::npos) << calls;
}

TEST_F(StaticResourceProviderTest, AStateFileThatIsNoArrayOrRepeatsAUrlLoadsSafely)
{
    struct SCase
    {
        const char* text;
        const char* checksumOfA;
    };
    // An object or a text that is no JSON gives no entries. In the array the stray 5 is skipped
    // and the second /a wins with checksum 2, and the missing file name and remote checksum do not
    // keep an entry from loading.
    const SCase cases[] = {
        {"{\"url\":\"/a\"}", nullptr},
        {"not json", nullptr},
        {"[{\"url\":\"/a\",\"localChecksum\":\"1\"},{\"url\":\"/a\",\"localChecksum\":\"2\"}, 5]", "2"},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.text);
        provider.reset();
        persistence.SaveText(CStaticResourceProvider::mStateFileName, test.text, 0, 0);
        LogCapture log(CLog::LEVEL_NONE);
        const CStaticResource* a = Provider().GetResource("/a");
        if (test.checksumOfA == nullptr)
        {
            EXPECT_EQ(a, nullptr);
            continue;
        }
        ASSERT_NE(a, nullptr);
        EXPECT_STREQ(a->localChecksum.Get(), test.checksumOfA);
    }
}

// The request is still unanswered when the provider goes. Its destructor has to take it off the
// transport, or a late answer would call an object that no longer exists.
TEST_F(StaticResourceProviderTest, AProviderGoneBeforeItsDownloadsAnswerIsNoLongerTheirListener)
{
    Content(Provider(), LEVELS_URL);
    List("{\"/game/mobile/levels.json\": \"l@v4\"}");
    Provider().Update();
    provider.reset();
    EXPECT_EQ(http.unregistered, 1);
    // The request itself stays on the transport's record; it is the listener that is cleared.
    EXPECT_EQ(http.sent.at(0).listener, nullptr);
}
} // namespace
