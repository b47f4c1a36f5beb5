#include "core/platform/CFileFolders.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"
#include "jsonrpc/http/CResponse.h"
#include "jsonrpctest/CapturingHttpSender.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"
#include "vedozorari/staticresource/CStaticResourceProvider.h"
#include "vedozoraricommontest/StubBackend.h"
#include "vedozoraritest/StateFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace Vedozorari;

namespace
{
const char* const LEVELS_URL = "/game/mobile/levels.json";
const char* const FALLBACK = "res/data/levels.json";

std::string Content(CStaticResourceProvider& provider, const char* url, const char* fallback = FALLBACK)
{
    CString out;
    provider.GetContent(url, fallback, &out);
    return out.Get() != nullptr ? out.Get() : "";
}

TEST(StaticResource, IsUpToDateOnlyWithEqualKnownChecksums)
{
    struct SCase
    {
        const char* local;
        const char* remote;
        bool upToDate;
    };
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
    std::snprintf(name, sizeof(name), "static_resource_%u.dat", CStringId::CalculateFNV(LEVELS_URL));
    EXPECT_STREQ(resource.localFilename.Get(), name);
    resource.remoteChecksum = CString("c1");
    CString json;
    resource.ToJson(json);
    EXPECT_EQ(std::string(json.Get()), std::string("{\"url\":\"\\/game\\/mobile\\/levels.json\",\"localFilename\":\"") +
                                           name + "\",\"localChecksum\":\"\",\"remoteChecksum\":\"c1\"}");
    CString path;
    EXPECT_TRUE(resource.GetCDNUrl(&path));
    EXPECT_STREQ(path.Get(), "/game/mobile/levels.json?c1");
    // A path the download could only ask for cut short is not asked for at all.
    resource.remoteChecksum = CString(std::string(300, 'x').c_str());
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
    void TearDown() override { CFileFolders::SetBundleDirectory(nullptr); }

    CStaticResourceProvider& Provider()
    {
        if (!provider)
            provider = std::make_unique<CStaticResourceProvider>(persistence, stub.rpcData, &http, stub.api);
        return *provider;
    }
    // Answers the listing as the backend would, with the given JSON text.
    void List(const std::string& listing) { Provider().onGetFilesSuccess(1, listing.c_str()); }
    void Answer(size_t index, int statusCode, const std::string& body,
                Http::CResponse::EStatus status = Http::CResponse::STATUS_COMPLETED)
    {
        const Http::CResponse response(
            Http::CResponseHeader(Http::HEADER_VERSION_RESPONSE, statusCode, Http::CHeaderFields()),
            Tcp::CPacket(body.data(), static_cast<unsigned int>(body.size())), 0, 0, status);
        Provider().OnResponse(*http.sent.at(index).request, response, http.sent.at(index).id);
    }

    StubBackend stub;
    TempFolder bundle;
    TempFolder folder;
    CSDPersistenceManager persistence{folder.Path().c_str(), false};
    CapturingHttpSender http;
    std::unique_ptr<CStaticResourceProvider> provider;
};

TEST_F(StaticResourceProviderTest, AnUnknownUrlServesTheFallbackAndIsDownloadedInTheSameRun)
{
    EXPECT_EQ(Content(Provider(), LEVELS_URL), "{\"bundled\":true}");
    ASSERT_NE(Provider().GetResource(LEVELS_URL), nullptr);
    List("{\"/game/mobile/levels.json\": \"levels.json@v2\"}");
    EXPECT_STREQ(Provider().GetResource(LEVELS_URL)->remoteChecksum.Get(), "v2");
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

    Answer(0, 200, "{\"downloaded\":true}");
    EXPECT_EQ(Provider().GetDownloads().GetSize(), 0);
    EXPECT_TRUE(Provider().GetResource(LEVELS_URL)->IsUpToDate());
    EXPECT_EQ(Content(Provider(), LEVELS_URL), "{\"downloaded\":true}");

    // The next run knows the copy and its checksum.
    provider.reset();
    EXPECT_EQ(Content(Provider(), LEVELS_URL), "{\"downloaded\":true}");
    EXPECT_STREQ(Provider().GetResource(LEVELS_URL)->localChecksum.Get(), "v2");
}

TEST_F(StaticResourceProviderTest, TheChecksumIsWhatFollowsTheLastAtSign)
{
    struct SCase
    {
        const char* announced;
        const char* checksum;
    };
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
    const std::string state =
        "[{\"url\":\"/same\",\"localFilename\":\"same.dat\",\"localChecksum\":\"k\",\"remoteChecksum\":\"k\"},"
        "{\"url\":\"/number\",\"localFilename\":\"n.dat\",\"localChecksum\":\"\",\"remoteChecksum\":\"\"},"
        "{\"url\":\"/unlisted\",\"localFilename\":\"u.dat\",\"localChecksum\":\"\",\"remoteChecksum\":\"\"},"
        "{\"url\":\"/old\",\"localFilename\":\"old.dat\",\"localChecksum\":\"k1\",\"remoteChecksum\":\"k1\"}]";
    persistence.SaveText(CStaticResourceProvider::mStateFileName, state.c_str(), 0, 0);
    List("{\"/same\": \"x@k\", \"/number\": 7, \"/old\": \"x@k2\"}");
    ASSERT_EQ(Provider().GetDownloads().GetSize(), 1);
    EXPECT_STREQ(Provider().GetDownloads()[0]->url.Get(), "/old");
    EXPECT_STREQ(Provider().GetResource("/number")->remoteChecksum.Get(), "");
    // The announced checksums are kept at once.
    auto saved = ReadStateFile(persistence, CStaticResourceProvider::mStateFileName);
    ASSERT_TRUE(saved->IsValid());
    EXPECT_STREQ((*saved->GetRoot()->GetArray())[3]->GetObjectValue("remoteChecksum")->GetString(), "k2");
}

TEST_F(StaticResourceProviderTest, AnErrorPageOrABrokenTransferKeepsTheCopyInUse)
{
    struct SCase
    {
        int statusCode;
        Http::CResponse::EStatus status;
        const char* body;
    };
    const SCase cases[] = {
        {500, Http::CResponse::STATUS_COMPLETED, "<html><body>Internal error</body></html>"},
        {404, Http::CResponse::STATUS_COMPLETED, "not found"},
        {200, Http::CResponse::STATUS_FAILED, "{\"part"},
        {200, Http::CResponse::STATUS_COMPLETED, ""},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.statusCode);
        provider.reset();
        http.sent.clear();
        Content(Provider(), LEVELS_URL);
        List("{\"/game/mobile/levels.json\": \"l@v3\"}");
        Provider().Update();
        ASSERT_EQ(http.sent.size(), 1u);
        LogCapture log;
        Answer(0, test.statusCode, test.body, test.status);
        EXPECT_GE(log.Messages().size(), 1u);
        EXPECT_EQ(Provider().GetDownloads().GetSize(), 0);
        EXPECT_FALSE(Provider().GetResource(LEVELS_URL)->IsUpToDate());
        EXPECT_EQ(Content(Provider(), LEVELS_URL), "{\"bundled\":true}");
    }
}

TEST_F(StaticResourceProviderTest, TheListingIsAskedForOncePerRun)
{
    CStaticResourceProvider& files = Provider();
    files.Update();
    files.Refresh();
    files.Update();
    stub.sender.SendAll(true);
    ASSERT_TRUE(PollUntil(stub.http, [&] { return stub.backend.Calls("StaticFileManagerApi.getFiles") != "[]"; }));
    // The backend's answer ends the wait; later frames do not ask again.
    ASSERT_TRUE(PollUntil(stub.http, [&] { return !files.IsListingInFlight(); }));
    files.Update();
    stub.sender.SendAll(true);
    for (int i = 0; i < 50; ++i)
        stub.http.Poll();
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

TEST_F(StaticResourceProviderTest, AProviderGoneBeforeItsDownloadsAnswerIsNoLongerTheirListener)
{
    Content(Provider(), LEVELS_URL);
    List("{\"/game/mobile/levels.json\": \"l@v4\"}");
    Provider().Update();
    provider.reset();
    EXPECT_EQ(http.unregistered, 1);
    EXPECT_EQ(http.sent.at(0).listener, nullptr);
}
} // namespace
